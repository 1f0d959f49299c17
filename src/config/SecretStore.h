#pragma once
// The protected store for the user's secrets (the smart-plug passwords,
// the LAN page's login and the MQTT broker's password).
#include <optional>
#include <string>

namespace treberon {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The secret kept under `key`, or nothing when there is none.
  virtual std::optional<std::string> read(const std::string& key) = 0;
  // Keeps `secret` under `key`; false when it could not be kept.
  virtual bool write(const std::string& key, const std::string& secret) = 0;
};

}  // namespace treberon
