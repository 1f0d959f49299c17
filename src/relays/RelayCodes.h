#pragma once
// The codes by which each channel switches a load: the LPT code from the
// relay list's position, the USB code by card type, and their sums.
#include <array>
#include <optional>
#include <string_view>

#include "relays/LoadStates.h"

namespace treberon {

enum class UsbCard { KMTronic, Denkovi, SainSmart, IoWarrior };

// The card a text of the type list names exactly; nothing for any other text.
std::optional<UsbCard> usbCardNamed(std::string_view text);
// "KMTronic", "Denkovi", "SainSmart", "IO-Warrior-Basis".
const char* usbCardName(UsbCard card);

// Relay list position 0..7 gives 2^i; "Code" (or no entry) gives the code
// list's position + 1, so 1..256.
int lptCode(int relayItemIndex, int codeItemIndex);

// Relay number 1..8 through the card's table (the Denkovi table for any type
// text the binary cards do not name); any other number gives the code list's
// position + 1.
int usbCode(std::string_view cardType, int relayNumber, int codeItemIndex);

// The codes of the loads that are on, added (not or-ed).
int sumOfLoadsOn(const LoadStates& loads, const std::array<int, 4>& codes);

}  // namespace treberon
