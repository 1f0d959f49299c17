#pragma once
// A secret store in memory that records every write.
#include <map>
#include <string>
#include <vector>

#include "config/SecretStore.h"

namespace treberon::fakes {

class FakeSecretStore : public SecretStore {
 public:
  std::optional<std::string> read(const std::string& key) override {
    const auto it = secrets.find(key);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& key, const std::string& secret) override {
    writes.push_back(key);
    if (!works) return false;
    secrets[key] = secret;
    return true;
  }

  std::map<std::string, std::string> secrets;
  std::vector<std::string> writes;
  bool works = true;
};

}  // namespace treberon::fakes
