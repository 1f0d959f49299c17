// The shipped setup files hold the form defaults: a program that has read no
// file would write them byte for byte, with its own folder where the files
// name the install folder.
#include <gtest/gtest.h>

#include "core/FileIo.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

TEST(ShippedSetup, TheFactoryAndFirstInstallFilesHoldTheFormDefaults) {
  fakes::ProgramFixture fx;
  const std::string defaults = fx.program->settings().setupFileBytes();
  for (const char* file : {"Standard_Setup.txt", "Setup.txt"}) {
    const auto shipped = fileio::readAll(std::string(TREBERON_SHIPPED_DIR) + "/Setup/" + file);
    ASSERT_TRUE(shipped.has_value()) << file;
    EXPECT_EQ(text::splitLines(*shipped).size(), 112u) << file;
    std::string inThisFolder = *shipped;
    const std::string installBatch = "C:\\Treberon\\Batch\\";
    for (std::size_t at; (at = inThisFolder.find(installBatch)) != std::string::npos;) {
      inThisFolder.replace(at, installBatch.size(), fx.dir.dir() + "Batch/");
    }
    EXPECT_NE(inThisFolder, *shipped) << file << " names the batch files in the install folder";
    EXPECT_EQ(inThisFolder, defaults) << file << " differs from the form defaults; regenerate it";
  }
}

TEST(ShippedSetup, AResetToTheFactoryFileRestoresTheDefaults) {
  fakes::ProgramFixture fx;
  std::filesystem::create_directories(fx.dir / "Setup");
  const std::string defaults = fx.program->settings().setupFileBytes();
  fx.dir.write("Setup/Standard_Setup.txt",
               *fileio::readAll(std::string(TREBERON_SHIPPED_DIR) + "/Setup/Standard_Setup.txt"));
  fx.form1().get<ComboBox>("ComboBox30").setText("Stunden");
  fx.form1().get<CheckBox>("CheckBox32").setChecked(false);
  fx.form1().get<Button>("Button2").click();  // the fake answers "OK"
  EXPECT_EQ(fx.program->settings().setupFileBytes(), defaults);
}

}  // namespace
}  // namespace treberon
