/*
 * Checks that a script started through DetachedScriptStarter inherits neither a socket nor a file
 * open in this process, by letting the script list its own descriptors and searching that list.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "fakes/TempDir.h"
#include "platform/DetachedScriptStarter.h"

namespace treberon {
namespace {

// Waits, 10 s at most, for a file a script writes.
bool appears(const std::filesystem::path& file) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(file);
}

TEST(ScriptDescriptors, AStartedScriptInheritsNoSocketOrFileOfTheProgram) {
  fakes::TempDir dir;
  // Opened as a careless library would, without close-on-exec.
  const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
  dir.write("journal.txt", "x");
  const int fileFd = ::open((dir / "journal.txt").c_str(), O_RDONLY);
  ASSERT_GE(socketFd, 0);
  ASSERT_GE(fileFd, 0);
  struct stat socketInfo {};
  // The inode number identifies this very socket: /proc shows a socket descriptor as
  // "socket:[inode]".
  ASSERT_EQ(::fstat(socketFd, &socketInfo), 0);
  // The script writes to a ".part" name and renames it when done, so a listing that appears()
  // finds is complete.
  const auto listing = dir / "fds.txt";
  // The shell lists its own descriptors, with what each leads to.
  dir.write("list-fds.sh", "#!/bin/sh\nls -l /proc/$$/fd > '" + listing.string() + ".part'\nmv '" + listing.string() +
                               ".part' '" + listing.string() + "'\n");
  std::filesystem::permissions(dir / "list-fds.sh", std::filesystem::perms::owner_all);

  platform::DetachedScriptStarter starter;
  ASSERT_TRUE(starter.start(dir / "list-fds.sh"));
  ASSERT_TRUE(appears(listing));
  // Both descriptors stay open until the listing has been read, so they cannot be absent merely
  // because they were closed early.
  const std::string fds = dir.read("fds.txt");
  ::close(socketFd);
  ::close(fileFd);
  // Guards the two checks below, which an empty or failed listing would pass as well.
  EXPECT_NE(fds.find(" 0 -> "), std::string::npos) << "the listing holds stdin:\n" << fds;
  EXPECT_EQ(fds.find("socket:[" + std::to_string(socketInfo.st_ino) + "]"), std::string::npos) << fds;
  EXPECT_EQ(fds.find((dir / "journal.txt").string()), std::string::npos) << fds;
}

}  // namespace
}  // namespace treberon
