/*
 * Pins down the arithmetic that turns list positions and load states into the bytes for the relay
 * hardware. A relay choice becomes a code through lptCode or usbCode, the codes of the loads that
 * are on are summed, and the card classes encode that sum as serial commands or a report. The
 * tables include sums above eight bits and choices with no entry selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakeRelayHardware.h"
#include "relays/IoWarriorRelayCard.h"
#include "relays/KmtronicRelayCard.h"
#include "relays/RelayCodes.h"

namespace treberon {
namespace {

// Counts from 0, so positions 0 to 7 stand for relays 1 to 8. The USB functions tested below take
// relay numbers from 1 and use 19 for "Code" instead.
constexpr int kCode = 8;   // position of "Code" in a relay list
constexpr int kNone = -1;  // no entry selected

// Position 2 gives 2^2 = 4. At "Code" the result is the code position plus one, so 99 gives 100
// and no selection gives -1 + 1 = 0. With no relay selected the code list counts as well: position
// 6 gives 7.
TEST(RelayCodes, LptCodeIsTwoToThePositionOrTheCodeList) {
  struct Case { int relay; int code; int expected; };
  const std::vector<Case> cases = {
      {0, 5, 1},   {1, 5, 2},     {2, 5, 4},   {3, 5, 8},  {4, 5, 16},  {5, 5, 32},
      {6, 5, 64},  {7, 5, 128},   {kCode, 0, 1}, {kCode, 99, 100}, {kCode, 255, 256},
      {kNone, 6, 7}, {kCode, kNone, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(lptCode(c.relay, c.code), c.expected) << c.relay << "/" << c.code;
}

TEST(RelayCodes, UsbCodeFollowsTheCardsTable) {
  const std::vector<int> denkovi = {2, 8, 32, 128, 1, 4, 16, 64};
  const std::vector<int> binary = {1, 2, 4, 8, 16, 32, 64, 128};
  // The table is held by reference, so both vectors above must outlive the cases.
  struct Case { std::string type; const std::vector<int>& table; };
  // Any text the binary cards do not name switches like a Denkovi card.
  const std::vector<Case> cases = {{"Denkovi", denkovi},   {"SainSmart", binary}, {"KMTronic", binary},
                                   {"IO-Warrior-Basis", binary}, {"", denkovi},  {"sainsmart", denkovi},
                                   {"IOWarrior", denkovi}};
  for (const auto& c : cases) {
    for (int relay = 1; relay <= 8; ++relay) {
      EXPECT_EQ(usbCode(c.type, relay, 40), c.table[static_cast<std::size_t>(relay - 1)]) << c.type << " " << relay;
    }
    EXPECT_EQ(usbCode(c.type, 19, 40), 41) << c.type << ": \"Code\" gives the code list";
    EXPECT_EQ(usbCode(c.type, 0, 255), 256) << c.type;
  }
}

// The sum is plain addition: two loads with code 1 give 2, which is the bit of the second relay
// and no longer that of the first.
TEST(RelayCodes, CodesOfTheLoadsThatAreOnAreAdded) {
  const std::array<int, 4> codes = {1, 1, 4, 128};
  EXPECT_EQ(sumOfLoadsOn({1, 2, 0, 0}, codes), 2) << "two loads on one relay add up, not or";
  EXPECT_EQ(sumOfLoadsOn({0, 0, 3, 4}, codes), 132);
  EXPECT_EQ(sumOfLoadsOn({}, codes), 0);
  EXPECT_EQ(sumOfLoadsOn({7, 7, 7, 7}, codes), 134) << "only zero or non-zero counts";
}

std::vector<std::string> kmtronicBytes(int code) {
  std::vector<std::string> out;
  for (const auto& c : KmtronicRelayCard::commands(code)) out.push_back(fakes::hexBytes(c.data(), c.size()));
  return out;
}

// Each command is ff, the relay number and 01 or 00. Code 9 is 8 + 1, so relays 4 and 1 are on.
// For 256, taking off 128 leaves 128, then 64 leaves 64, and so on down to 1, which turns on all
// eight.
TEST(RelayCodes, KmtronicSendsOneCommandPerRelayEightFirst) {
  struct Case { int code; std::vector<std::string> commands; };
  const std::vector<Case> cases = {
      // Heater on relay 1 and alarm on relay 4.
      {9, {"ff 08 00", "ff 07 00", "ff 06 00", "ff 05 00", "ff 04 01", "ff 03 00", "ff 02 00", "ff 01 01"}},
      {0, {"ff 08 00", "ff 07 00", "ff 06 00", "ff 05 00", "ff 04 00", "ff 03 00", "ff 02 00", "ff 01 00"}},
      {128, {"ff 08 01", "ff 07 00", "ff 06 00", "ff 05 00", "ff 04 00", "ff 03 00", "ff 02 00", "ff 01 00"}},
      // The decomposition works on the whole sum: 256 leaves something for every relay.
      {256, {"ff 08 01", "ff 07 01", "ff 06 01", "ff 05 01", "ff 04 01", "ff 03 01", "ff 02 01", "ff 01 01"}},
  };
  for (const auto& c : cases) EXPECT_EQ(kmtronicBytes(c.code), c.commands) << c.code;
}

// The outputs are inverted, so the code byte is 255 minus the code: 3 gives fc and 0x81 gives 7e.
// It follows the leading 00 for product 0x1501 but comes last for 0x1500 and 0x1503. Code 256
// gives -1, whose low byte ff equals the report for code 0.
TEST(RelayCodes, IoWarriorReportsByProduct) {
  struct Case { std::uint32_t product; int code; std::string report; };
  const std::vector<Case> cases = {
      {0x1501, 0, "00 ff ff"},
      {0x1501, 1, "00 fe ff"},
      {0x1500, 0, "00 ff ff ff ff"},
      {0x1500, 3, "00 ff ff ff fc"},
      {0x1503, 0x81, "00 ff ff ff ff ff ff 7e"},
      {0x1501, 256, "00 ff ff"},  // 255 - 256, low eight bits
  };
  for (const auto& c : cases) {
    const auto r = IoWarriorRelayCard::report(c.product, c.code);
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(r.has_value()) << c.product;
    EXPECT_EQ(fakes::hexBytes(r->bytes.data(), r->length), c.report) << c.product << " " << c.code;
  }
  EXPECT_FALSE(IoWarriorRelayCard::report(0x1504, 0).has_value()) << "a product we cannot drive gets nothing";
}

TEST(RelayCodes, CardNamesAreExact) {
  EXPECT_EQ(usbCardNamed("KMTronic"), UsbCard::KMTronic);
  EXPECT_EQ(usbCardNamed("IO-Warrior-Basis"), UsbCard::IoWarrior);
  EXPECT_FALSE(usbCardNamed("denkovi").has_value());
  EXPECT_FALSE(usbCardNamed("").has_value());
  for (UsbCard card : {UsbCard::KMTronic, UsbCard::Denkovi, UsbCard::SainSmart, UsbCard::IoWarrior}) {
    EXPECT_EQ(usbCardNamed(usbCardName(card)), card);
  }
}

}  // namespace
}  // namespace treberon
