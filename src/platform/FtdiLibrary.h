#pragma once
// libftdi1, for the Denkovi and SainSmart cards only: loaded when such a
// card is first written.
#include <ftdi.h>

#include "platform/LazyLibrary.h"

namespace treberon::platform {

#define TREBERON_FTDI_FUNCTIONS(X)                                                                    \
  X(ftdi_new) X(ftdi_free) X(ftdi_usb_find_all) X(ftdi_usb_open_dev) X(ftdi_list_free)               \
  X(ftdi_set_baudrate) X(ftdi_set_bitmode) X(ftdi_write_data) X(ftdi_usb_close)

struct FtdiApi {
  TREBERON_LIBRARY_FUNCTIONS(TREBERON_FTDI_FUNCTIONS)
};

inline constexpr LibraryInfo kFtdiLibrary{"libftdi1.so.2", "libftdi1-2",
                                          "Die USB-Relaiskarten von Denkovi und SainSmart können nicht geschaltet werden."};

LazyApi<FtdiApi>& ftdiLibrary();

}  // namespace treberon::platform
