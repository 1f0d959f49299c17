#pragma once
// hidapi with its libusb backend, for the IO-Warrior only: loaded when the
// card is first written.
#include <hidapi.h>

#include "platform/LazyLibrary.h"

namespace treberon::platform {

#define TREBERON_HIDAPI_FUNCTIONS(X) \
  X(hid_init) X(hid_exit) X(hid_enumerate) X(hid_free_enumeration) X(hid_open_path) X(hid_write) X(hid_close)

struct HidApiFunctions {
  TREBERON_LIBRARY_FUNCTIONS(TREBERON_HIDAPI_FUNCTIONS)
};

inline constexpr LibraryInfo kHidApiLibrary{"libhidapi-libusb.so.0", "libhidapi-libusb0",
                                            "Die IO-Warrior-Relaiskarte kann nicht geschaltet werden."};

LazyApi<HidApiFunctions>& hidApiLibrary();

}  // namespace treberon::platform
