#pragma once
// A secret store in memory that records every write.
#include <functional>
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
    if (whileWriting) whileWriting();
    if (!works) return false;
    secrets[key] = secret;
    return true;
  }

  std::map<std::string, std::string> secrets;
  std::vector<std::string> writes;
  bool works = true;
  // What a real store may do at a write: wait in an event loop, report
  // that it fell back to a file.
  std::function<void()> whileWriting;
};

}  // namespace treberon::fakes
