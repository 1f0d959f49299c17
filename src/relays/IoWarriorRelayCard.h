#pragma once
// The IO-Warrior card: its relay outputs are active low on one port of the
// chip, which differs by product. The device stays open from the first
// successful write until program exit.
#include <array>
#include <cstdint>
#include <optional>

#include "relays/IowKit.h"

namespace treberon {

struct IowReport {
  std::array<std::uint8_t, 8> bytes{};
  std::uint32_t length = 0;
  bool operator==(const IowReport&) const = default;
};

class IoWarriorRelayCard {
 public:
  explicit IoWarriorRelayCard(IowKit& kit) : kit_(kit) {}

  // The output report for a product; nothing for a product we cannot drive.
  static std::optional<IowReport> report(std::uint32_t productId, int usbCode);

  // Shows nothing: no library or no device simply writes nothing.
  void write(int usbCode);
  // Program exit: closes the device and unloads the library.
  void close();

  bool deviceOpen() const { return IowHandle_ != 0; }

 private:
  IowKit& kit_;
  IowHandle IowHandle_ = 0;
  std::uint32_t IowProductId_ = 0;
};

}  // namespace treberon
