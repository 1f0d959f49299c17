/*
 * Keeps a table from integer handles to libftdi contexts and turns libftdi's negative results into
 * error statuses. FT_Open creates a context and stores it, the setters and FT_Write find it
 * through contextOf, and FT_Close or the destructor closes and frees it. A context is in devices_
 * only while its device is open, so an unknown handle is refused before libftdi is called.
 */
#include "relays/FtdiD2xx.h"

#include <climits>

namespace treberon {

FtdiD2xx::~FtdiD2xx() {
  for (const auto& [handle, context] : devices_) {
    lib_.ftdi_usb_close(context);
    lib_.ftdi_free(context);
  }
}

LibFtdi::Context FtdiD2xx::contextOf(FtHandle handle) const {
  const auto it = devices_.find(handle);
  return it == devices_.end() ? nullptr : it->second;
}

FtStatus FtdiD2xx::FT_Open(int deviceIndex, FtHandle& handle) {
  LibFtdi::Context context = lib_.ftdi_new();
  if (context == nullptr) return ftStatus(FtError::OutOfResources);
  // The context is not in devices_ yet, so on failure it has to be freed here or nothing would
  // free it. The caller's handle keeps its old value.
  if (deviceIndex < 0 || lib_.ftdi_usb_open_index(context, deviceIndex) < 0) {
    lib_.ftdi_free(context);
    return ftStatus(FtError::DeviceNotFound);
  }
  handle = nextHandle_++;
  devices_[handle] = context;
  return FT_OK;
}

FtStatus FtdiD2xx::FT_Close(FtHandle handle) {
  const auto it = devices_.find(handle);
  if (it == devices_.end()) return ftStatus(FtError::InvalidHandle);
  const int result = lib_.ftdi_usb_close(it->second);
  // Freed and forgotten even when closing failed: after an IoError the handle is gone, and a
  // second FT_Close gives InvalidHandle.
  lib_.ftdi_free(it->second);
  devices_.erase(it);
  return result < 0 ? ftStatus(FtError::IoError) : FT_OK;
}

FtStatus FtdiD2xx::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate) {
  LibFtdi::Context context = contextOf(handle);
  if (context == nullptr) return ftStatus(FtError::InvalidHandle);
  if (baudRate > INT_MAX) return ftStatus(FtError::IoError);
  return lib_.ftdi_set_baudrate(context, static_cast<int>(baudRate)) < 0 ? ftStatus(FtError::IoError) : FT_OK;
}

FtStatus FtdiD2xx::FT_SetBitMode(FtHandle handle, std::uint8_t mask, std::uint8_t mode) {
  LibFtdi::Context context = contextOf(handle);
  if (context == nullptr) return ftStatus(FtError::InvalidHandle);
  return lib_.ftdi_set_bitmode(context, mask, mode) < 0 ? ftStatus(FtError::IoError) : FT_OK;
}

FtStatus FtdiD2xx::FT_Write(FtHandle handle, const void* buffer, std::uint32_t length, std::uint32_t& bytesWritten) {
  // Cleared first, so that every error return reports zero bytes.
  bytesWritten = 0;
  LibFtdi::Context context = contextOf(handle);
  if (context == nullptr) return ftStatus(FtError::InvalidHandle);
  if (length > INT_MAX) return ftStatus(FtError::IoError);
  const int written = lib_.ftdi_write_data(context, static_cast<const unsigned char*>(buffer), static_cast<int>(length));
  if (written < 0) return ftStatus(FtError::IoError);
  // May be less than length while the status is still FT_OK; callers have to compare the count.
  bytesWritten = static_cast<std::uint32_t>(written);
  return FT_OK;
}

}  // namespace treberon
