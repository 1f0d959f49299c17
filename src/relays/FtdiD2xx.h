#pragma once
// The D2XX-shaped calls the Denkovi and SainSmart cards are written with,
// over libftdi1. Status 0 (FT_OK) is success. A handle names an open device
// until FT_Close; closing a handle twice, or one that never opened, is
// answered with an error status and touches nothing.
#include <cstdint>
#include <map>

#include "relays/LibFtdi.h"

namespace treberon {

using FtStatus = std::uint32_t;
using FtHandle = std::uint64_t;  // 0: no device

inline constexpr FtStatus FT_OK = 0;

// Our error statuses; the cards only ask for FT_OK or not.
enum class FtError : FtStatus { InvalidHandle = 1, DeviceNotFound = 2, OutOfResources = 3, IoError = 4 };
constexpr FtStatus ftStatus(FtError error) { return static_cast<FtStatus>(error); }

class FtdiD2xx {
 public:
  explicit FtdiD2xx(LibFtdi& lib) : lib_(lib) {}
  ~FtdiD2xx();
  FtdiD2xx(const FtdiD2xx&) = delete;
  FtdiD2xx& operator=(const FtdiD2xx&) = delete;

  FtStatus FT_Open(int deviceIndex, FtHandle& handle);
  FtStatus FT_Close(FtHandle handle);
  FtStatus FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate);
  FtStatus FT_SetBitMode(FtHandle handle, std::uint8_t mask, std::uint8_t mode);
  FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t length, std::uint32_t& bytesWritten);

  std::size_t openDevices() const { return devices_.size(); }

 private:
  LibFtdi::Context contextOf(FtHandle handle) const;

  LibFtdi& lib_;
  std::map<FtHandle, LibFtdi::Context> devices_;
  FtHandle nextHandle_ = 1;  // never reused, so a stale handle stays stale
};

}  // namespace treberon
