/*
 * Turns relay choices into numeric codes and adds up the codes of the loads that are on. The card
 * name selects the USB table, while relay choices outside 1 to 8 bypass the tables and use the
 * code list.
 */
#include "relays/RelayCodes.h"

namespace treberon {
namespace {

// Indexed by relay number minus 1. Relays 1 to 4 take the odd bits and 5 to 8 the even ones, so
// relay 3 gives 32 here but 4 in the binary table.
constexpr std::array<int, 8> kDenkoviCodes = {2, 8, 32, 128, 1, 4, 16, 64};
constexpr std::array<int, 8> kBinaryCodes = {1, 2, 4, 8, 16, 32, 64, 128};

bool usesBinaryCodes(std::string_view cardType) {
  const auto card = usbCardNamed(cardType);
  if (!card) return false;
  switch (*card) {
    case UsbCard::KMTronic:
    case UsbCard::SainSmart:
    case UsbCard::IoWarrior: return true;
    case UsbCard::Denkovi: return false;
  }
  return false;
}

}  // namespace

std::optional<UsbCard> usbCardNamed(std::string_view text) {
  for (UsbCard card : {UsbCard::KMTronic, UsbCard::Denkovi, UsbCard::SainSmart, UsbCard::IoWarrior}) {
    if (text == usbCardName(card)) return card;
  }
  return std::nullopt;
}

const char* usbCardName(UsbCard card) {
  switch (card) {
    case UsbCard::KMTronic: return "KMTronic";
    case UsbCard::Denkovi: return "Denkovi";
    case UsbCard::SainSmart: return "SainSmart";
    case UsbCard::IoWarrior: return "IO-Warrior-Basis";
  }
  return "";
}

int lptCode(int relayItemIndex, int codeItemIndex) {
  if (relayItemIndex >= 0 && relayItemIndex <= 7) return 1 << relayItemIndex;
  return codeItemIndex + 1;
}

int usbCode(std::string_view cardType, int relayNumber, int codeItemIndex) {
  if (relayNumber < 1 || relayNumber > 8) return codeItemIndex + 1;
  const auto& table = usesBinaryCodes(cardType) ? kBinaryCodes : kDenkoviCodes;
  return table[static_cast<std::size_t>(relayNumber - 1)];
}

int sumOfLoadsOn(const LoadStates& loads, const std::array<int, 4>& codes) {
  int sum = 0;
  for (Actuator load : kActuators) {
    // Two loads that share code 4 add up to 8, which is another relay's bit. The sum can also
    // exceed 255.
    if (loads.on(load)) sum += codes[static_cast<std::size_t>(actuatorIndex(load))];
  }
  return sum;
}

}  // namespace treberon
