// A brew on a program folder whose file system runs full: the brew and its
// control go on, the brew journal keeps its last whole state, and the end
// switches every load off. Needs to mount a small tmpfs (root, or a
// container that lets it); skips without.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BrewFixture.h"
#include "core/FileIo.h"
#include "process/BrewJournal.h"

namespace treberon {
namespace {

class FullDisk : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    if (::mount("tmpfs", fx.dir.path().c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
    std::filesystem::create_directories(fx.dir / "Setup");
    std::filesystem::create_directories(fx.dir / "Temperatur");
    begin();
    fx.switchRelaysThroughLpt();
  }
  void TearDown() override {
    fx.program.reset();
    if (mounted_) ::umount2(fx.dir.path().c_str(), MNT_DETACH);
  }
  // Writes a filler until the file system refuses another byte.
  void fill() {
    std::ofstream filler(fx.dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    filler.clear();
    std::ofstream extra(fx.dir / "filler2", std::ios::binary);
    while (extra.put('x') && extra.flush()) {
    }
  }
  std::optional<BrewJournalEntry> journal() const {
    return parseJournal(fileio::readAll(fx.dir / Program::kJournalFile).value_or(""));
  }

  bool mounted_ = false;
};

TEST_F(FullDisk, TheBrewGoesOnTheJournalStaysWholeAndTheEndSwitchesEverythingOff) {
  rest(1, 50, "5", kAny);
  rest(2, 70, "20");
  setTemp(40);
  settle();
  start();
  seconds(5);
  ASSERT_TRUE(journal() && journal()->rest == 1);
  const std::string setupBefore = fx.dir.read("Setup/Setup.txt");
  fill();
  ASSERT_FALSE(fileio::replaceAtomically(fx.dir / "probe", std::string(8192, 'y'))) << "the disk is full";
  // Rest 1 ends and rest 2 heats with nothing written.
  minutes(6);
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().CurrentRest, 2);
  EXPECT_NE(s().HeaterState, 0) << "the heater controls on";
  const auto kept = journal();
  ASSERT_TRUE(kept) << "the last journal that could be written is whole";
  EXPECT_EQ(kept->rest, 1);
  EXPECT_EQ(fx.dir.read("Setup/Setup.txt"), setupBefore);
  f().get<BitBtn>("BitBtn3").click();
  seconds(2);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_EQ(s().HeaterState, 0);
  ASSERT_FALSE(fx.lptWrites().empty());
  EXPECT_EQ(fx.lptWrites().back().value, 0);
  EXPECT_FALSE(std::filesystem::exists(fx.dir / Program::kJournalFile)) << "a removal needs no room";
}

}  // namespace
}  // namespace treberon
