/*
 * Gives the smart plugs' client a table of typed libcurl pointers, filled at the first get(), so
 * the program starts without libcurl installed.
 */
#pragma once
// libcurl, for the smart plugs only: loaded when a plug is first switched.
#include <curl/curl.h>

#include "platform/LazyLibrary.h"

namespace treberon::platform {

// Each name here becomes both a member of CurlApi and a symbol to look up; if a single one is not
// found, get() gives null for the whole table.
#define TREBERON_CURL_FUNCTIONS(X)                                                                          \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_cleanup) X(curl_slist_append)       \
  X(curl_slist_free_all) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle)                 \
  X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read) X(curl_multi_poll)             \
  X(curl_multi_wakeup)

struct CurlApi {
  TREBERON_LIBRARY_FUNCTIONS(TREBERON_CURL_FUNCTIONS)
};

inline constexpr LibraryInfo kCurlLibrary{"libcurl.so.4", "libcurl4",
                                          "Die WLAN-Steckdosen können nicht geschaltet werden."};

LazyApi<CurlApi>& curlLibrary();

}  // namespace treberon::platform
