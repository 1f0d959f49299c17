/*
 * Declares the LibFtdi implementation whose methods carry the names of the libftdi1 calls. The
 * Context that ftdi_new returns is passed to the other ftdi calls for opening, setting up, writing
 * and closing, and ftdi_free takes it last.
 */
#pragma once
// libftdi1 itself behind the table of the D2XX-shaped layer.
#include "relays/LibFtdi.h"

namespace treberon::platform {

class SystemLibFtdi : public LibFtdi {
 public:
  Context ftdi_new() override;
  void ftdi_free(Context context) override;
  int ftdi_usb_open_index(Context context, int index) override;
  int ftdi_set_baudrate(Context context, int baudrate) override;
  int ftdi_set_bitmode(Context context, unsigned char bitmask, unsigned char mode) override;
  int ftdi_write_data(Context context, const unsigned char* buffer, int size) override;
  int ftdi_usb_close(Context context) override;
  std::string missingLibrary() const override;
};

}  // namespace treberon::platform
