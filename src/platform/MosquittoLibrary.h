/*
 * Lists the libmosquitto functions the MQTT link calls and ties them to the library's file name,
 * package and failure text, so that mosquittoLibrary() can hand them out as one table.
 */
#pragma once
// libmosquitto, for the MQTT link only: loaded when MQTT is switched on.
#include <mosquitto.h>

#include "platform/LazyLibrary.h"

namespace treberon::platform {

// X is applied to each name in turn, so a call to a further libmosquitto function starts with an
// entry here.
#define TREBERON_MOSQUITTO_FUNCTIONS(X)                                                                    \
  X(mosquitto_lib_init) X(mosquitto_new) X(mosquitto_destroy) X(mosquitto_int_option)                      \
  X(mosquitto_connect_callback_set) X(mosquitto_disconnect_callback_set) X(mosquitto_message_callback_set) \
  X(mosquitto_publish_callback_set) X(mosquitto_username_pw_set) X(mosquitto_will_set) X(mosquitto_tls_set) \
  X(mosquitto_connect_async) X(mosquitto_disconnect) X(mosquitto_publish) X(mosquitto_subscribe)           \
  X(mosquitto_socket) X(mosquitto_want_write) X(mosquitto_loop_read) X(mosquitto_loop_write)              \
  X(mosquitto_loop_misc) X(mosquitto_strerror)

struct MosquittoApi {
  TREBERON_LIBRARY_FUNCTIONS(TREBERON_MOSQUITTO_FUNCTIONS)
};

// The file name carries the ABI number: the bare .so link usually comes with the development
// package only.
inline constexpr LibraryInfo kMosquittoLibrary{"libmosquitto.so.1", "libmosquitto1",
                                               "Die Verbindung zum MQTT-Broker ist nicht möglich."};

LazyApi<MosquittoApi>& mosquittoLibrary();

}  // namespace treberon::platform
