/*
 * Checks relay output through libftdi on two levels: the card's complete write sequence, and the
 * FtdiD2xx layer that hands out the handles. The fake library records its calls as text and can
 * fail at a chosen step, so a whole write is compared as one list. A write normally runs from open
 * to close; if the baud rate, the bit mode or the write itself fails, the board stays open and the
 * next write closes it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RelayRig.h"

namespace treberon {
namespace {

using Step = fakes::FakeLibFtdi::Step;
using Calls = std::vector<std::string>;

class FtdiCard : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.build();
    rig.box("USB").setChecked(true);
    rig.setLoads(1, 0, 0, 0);
  }
  fakes::FakeLibFtdi& lib() { return rig.hardware.libftdi; }
  fakes::RelayRig rig;
};

TEST_F(FtdiCard, EveryWriteOpensSetsSynchronousBitBangWritesOneByteAndCloses) {
  rig.relays->UpdateRelays();
  rig.relays->UpdateRelays();
  // The close before each open meets a handle that is gone already: it reaches no device.
  const Calls once = {"open 0", "baud 921600", "bitmode ff 4", "write 02", "close", "free"};
  Calls twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(lib().calls, twice);
  EXPECT_EQ(lib().liveContexts, 0);
  EXPECT_EQ(rig.port(), "0");
}

TEST_F(FtdiCard, AFailingStepShowsErrAndTheNextWriteClosesWhatWasLeftOpen) {
  struct Case { Step step; Calls failed; Calls next; };
  const Calls clean = {"open 0", "baud 921600", "bitmode ff 4", "write 02", "close", "free"};
  auto closeFirst = [&clean] {
    Calls c = {"close", "free"};
    c.insert(c.end(), clean.begin(), clean.end());
    return c;
  };
  // A failed open frees its context itself, and a failed close still frees it, so in both cases
  // the next write is a plain one although the port showed "Err". The three steps between leave a
  // handle behind, which puts "close" and "free" in front. A short write counts as a failure.
  const std::vector<Case> cases = {
      {Step::Open, {"open 0", "free"}, clean},
      {Step::BaudRate, {"open 0", "baud 921600"}, closeFirst()},
      {Step::BitMode, {"open 0", "baud 921600", "bitmode ff 4"}, closeFirst()},
      {Step::Write, {"open 0", "baud 921600", "bitmode ff 4", "write 02"}, closeFirst()},
      {Step::ShortWrite, {"open 0", "baud 921600", "bitmode ff 4", "write 02"}, closeFirst()},
      {Step::Close, clean, clean},
  };
  for (const auto& c : cases) {
    // A new rig for each case, so that a handle left open by one cannot change the calls of the
    // next.
    fakes::RelayRig r;
    r.build();
    r.box("USB").setChecked(true);
    r.setLoads(1, 0, 0, 0);
    auto& l = r.hardware.libftdi;
    l.failing = c.step;
    r.relays->UpdateRelays();
    EXPECT_EQ(r.port(), "Err") << static_cast<int>(c.step);
    EXPECT_EQ(l.calls, c.failed) << static_cast<int>(c.step);
    l.failing = Step::None;
    l.calls.clear();
    r.relays->UpdateRelays();
    EXPECT_EQ(r.port(), "0") << static_cast<int>(c.step);
    EXPECT_EQ(l.calls, c.next) << static_cast<int>(c.step);
    EXPECT_EQ(l.openBoards, 0) << static_cast<int>(c.step);
    EXPECT_EQ(l.liveContexts, 0) << static_cast<int>(c.step);
  }
}

TEST(FtdiD2xx, AStaleHandleIsRefusedWithoutTouchingTheLibrary) {
  fakes::RelayLog log;
  fakes::FakeLibFtdi lib(log);
  FtdiD2xx d2xx(lib);
  FtHandle handle = 0;
  ASSERT_EQ(d2xx.FT_Open(0, handle), FT_OK);
  ASSERT_EQ(d2xx.FT_Close(handle), FT_OK);
  lib.calls.clear();
  // Starts at 7 so that the 0 below proves the refused write sets the count itself.
  std::uint32_t written = 7;
  const std::uint8_t byte = 1;
  EXPECT_NE(d2xx.FT_Close(handle), FT_OK);
  EXPECT_NE(d2xx.FT_SetBaudRate(handle, 9600), FT_OK);
  EXPECT_NE(d2xx.FT_SetBitMode(handle, 0xFF, 4), FT_OK);
  EXPECT_NE(d2xx.FT_Write(handle, &byte, 1, written), FT_OK);
  EXPECT_EQ(written, 0u);
  EXPECT_NE(d2xx.FT_Close(0), FT_OK);
  EXPECT_TRUE(lib.calls.empty());
  FtHandle next = 0;
  ASSERT_EQ(d2xx.FT_Open(0, next), FT_OK);
  EXPECT_NE(next, handle) << "a handle is never reused";
  EXPECT_NE(d2xx.FT_Open(-1, next), FT_OK);
}

TEST(FtdiD2xx, DevicesStillOpenAreClosedWithTheLayer) {
  fakes::RelayLog log;
  fakes::FakeLibFtdi lib(log);
  {
    // Ends with the inner block without FT_Close, so its destructor has to close the board. The
    // library is declared outside because it must outlive this layer.
    FtdiD2xx d2xx(lib);
    FtHandle handle = 0;
    ASSERT_EQ(d2xx.FT_Open(0, handle), FT_OK);
  }
  EXPECT_EQ(lib.openBoards, 0);
  EXPECT_EQ(lib.liveContexts, 0);
}

}  // namespace
}  // namespace treberon
