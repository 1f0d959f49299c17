#pragma once
// The calls of libftdi1 that the D2XX-shaped layer needs, as a table, so
// that the layer runs against the real library or a stand-in board. The
// results are libftdi's: 0 or more is success, negative is an error.
#include <string>

namespace treberon {

class LibFtdi {
 public:
  using Context = void*;
  virtual ~LibFtdi() = default;
  virtual Context ftdi_new() = 0;  // nullptr when out of memory
  virtual void ftdi_free(Context context) = 0;
  // Opens the index-th FTDI device of the default vendor and product ids,
  // in the order the USB bus lists them.
  virtual int ftdi_usb_open_index(Context context, int index) = 0;
  virtual int ftdi_set_baudrate(Context context, int baudrate) = 0;
  virtual int ftdi_set_bitmode(Context context, unsigned char bitmask, unsigned char mode) = 0;
  // Number of bytes written.
  virtual int ftdi_write_data(Context context, const unsigned char* buffer, int size) = 0;
  virtual int ftdi_usb_close(Context context) = 0;
  // Empty while the library is there; else the German message that it is
  // missing (asking may load it).
  virtual std::string missingLibrary() const { return {}; }
};

}  // namespace treberon
