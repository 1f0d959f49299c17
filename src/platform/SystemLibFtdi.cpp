#include "platform/SystemLibFtdi.h"

#include "platform/FtdiLibrary.h"

namespace treberon::platform {
namespace {

ftdi_context* ctx(LibFtdi::Context context) { return static_cast<ftdi_context*>(context); }

// Every call but ftdi_new has a context from it, so the library is there.
const FtdiApi& ftdi() { return *ftdiLibrary().get(); }

}  // namespace

LibFtdi::Context SystemLibFtdi::ftdi_new() {
  const FtdiApi* api = ftdiLibrary().get();
  return api != nullptr ? api->ftdi_new() : nullptr;
}

void SystemLibFtdi::ftdi_free(Context context) { ftdi().ftdi_free(ctx(context)); }

int SystemLibFtdi::ftdi_usb_open_index(Context context, int index) {
  // Vendor and product 0: every FTDI chip of the default ids, as the
  // device index of the cards counts them.
  ftdi_device_list* devices = nullptr;
  const int count = ftdi().ftdi_usb_find_all(ctx(context), &devices, 0, 0);
  if (count < 0) return count;
  int result = -3;  // no such device
  int i = 0;
  for (ftdi_device_list* d = devices; d != nullptr; d = d->next, ++i) {
    if (i == index) {
      result = ftdi().ftdi_usb_open_dev(ctx(context), d->dev);
      break;
    }
  }
  ftdi().ftdi_list_free(&devices);
  return result;
}

int SystemLibFtdi::ftdi_set_baudrate(Context context, int baudrate) {
  return ftdi().ftdi_set_baudrate(ctx(context), baudrate);
}

int SystemLibFtdi::ftdi_set_bitmode(Context context, unsigned char bitmask, unsigned char mode) {
  return ftdi().ftdi_set_bitmode(ctx(context), bitmask, mode);
}

int SystemLibFtdi::ftdi_write_data(Context context, const unsigned char* buffer, int size) {
  return ftdi().ftdi_write_data(ctx(context), buffer, size);
}

int SystemLibFtdi::ftdi_usb_close(Context context) { return ftdi().ftdi_usb_close(ctx(context)); }

std::string SystemLibFtdi::missingLibrary() const {
  return ftdiLibrary().get() != nullptr ? std::string() : ftdiLibrary().error();
}

}  // namespace treberon::platform
