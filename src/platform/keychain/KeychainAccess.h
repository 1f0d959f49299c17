#pragma once
// What libtreberon-keychain.so offers the program: the desktop's protected
// store (Secret Service, through qtkeychain), one entry at a time.
#include <string>

namespace treberon::platform {

struct KeychainAnswer {
  enum class Outcome {
    Done,          // read or written; a read's secret in `secret`
    NotFound,      // no entry under the key
    StoreMissing,  // no store to ask, or it refused us
    Failed,        // the store is there and failed this once
  };
  Outcome outcome = Outcome::Failed;
  std::string secret;
};

class KeychainAccess {
 public:
  virtual ~KeychainAccess() = default;
  // Each runs the store's job to its end; the event loop keeps going meanwhile.
  virtual KeychainAnswer read(const std::string& key) = 0;
  virtual KeychainAnswer write(const std::string& key, const std::string& secret) = 0;
};

inline constexpr const char* kKeychainModuleFile = "libtreberon-keychain.so";
inline constexpr const char* kMakeKeychainAccessFunction = "treberon_make_keychain_access";
// The entries of `service` (UTF-8); the access belongs to the caller.
using MakeKeychainAccess = KeychainAccess* (*)(const char* service);

}  // namespace treberon::platform
