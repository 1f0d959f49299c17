// Paths naming the install folder read as the brewer's folder.
#include <gtest/gtest.h>

#include "home/InstallFolderNames.h"

namespace treberon::home {
namespace {

// The drive form matches in upper or lower case and with either slash, and the rest of the path
// comes out with forward slashes. The folder name must end there or at a separator, which is why
// TreberonAlt and treberon2 stay untouched. The bare C:\Treberon also gains the closing slash.
TEST(InstallFolderNames, InstallFolderBecomesTheBrewersFolder) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Treberon\\Batch\\Heizung-Ein.bat", "/home/b/Treberon/Batch/Heizung-Ein.bat"},
      {"c:/treberon/Temperatur/log.txt", "/home/b/Treberon/Temperatur/log.txt"},
      {"C:\\TREBERON\\", "/home/b/Treberon/"},
      {"C:\\Treberon", "/home/b/Treberon/"},
      {"/opt/treberon/Batch/Alarm-Aus.bat", "/home/b/Treberon/Batch/Alarm-Aus.bat"},
      {"/opt/treberon/", "/home/b/Treberon/"},
      // Anything else stays as written.
      {"C:\\TreberonAlt\\Batch\\x.bat", "C:\\TreberonAlt\\Batch\\x.bat"},
      {"/opt/treberon2/x", "/opt/treberon2/x"},
      {"D:\\Brauen\\x.bat", "D:\\Brauen\\x.bat"},
      {"Batch/Heizung-Ein.bat", "Batch/Heizung-Ein.bat"},
      {"/home/b/Skripte/an.sh", "/home/b/Skripte/an.sh"},
      {"none", "none"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(inBrewerFolder(c.path, "/home/b/Treberon/"), c.expected) << c.path;
}

// Callers may pass the brewer's folder with or without its closing slash; the result has exactly
// one at the joint.
TEST(InstallFolderNames, FolderWithoutTrailingSlashIsJoinedWithOne) {
  EXPECT_EQ(inBrewerFolder("C:\\Treberon\\Batch\\a.bat", "/srv/brau"), "/srv/brau/Batch/a.bat");
}

}  // namespace
}  // namespace treberon::home
