#pragma once
// The user's secrets in the desktop's protected store (Secret Service,
// through qtkeychain in libtreberon-keychain.so, loaded at the first use),
// with a file readable only by the user when there is no such store or no
// module. The user is told once, when a secret is first put there.
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/SecretStore.h"
#include "platform/ProgramModule.h"
#include "platform/keychain/KeychainAccess.h"

namespace treberon::platform {

// A file of secrets with the permissions 0600.
class UserFileSecretStore : public SecretStore {
 public:
  explicit UserFileSecretStore(QString path) : path_(std::move(path)) {}
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& secret) override;
  const QString& path() const { return path_; }

 private:
  QString path_;
};

class KeychainSecretStore : public SecretStore {
 public:
  // `service` names the entries in the store; `fallback` is used when the
  // store is not there; `fallbackUsed` runs once, after the first secret has
  // been written to the fallback (a store that is merely missing, or a read
  // from the fallback, reports nothing).
  // The module is looked for in `moduleFolders`.
  KeychainSecretStore(QString service, SecretStore& fallback, std::function<void()> fallbackUsed,
                      std::vector<std::filesystem::path> moduleFolders);
  ~KeychainSecretStore() override;
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& secret) override;
  bool usingFallback() const { return usingFallback_; }
  // Why the store is not used when the module could not be loaded, else "".
  const std::string& moduleProblem() const { return module_.problem(); }

 private:
  QString service_;
  SecretStore& fallback_;
  std::function<void()> fallbackUsed_;
  ProgramModule module_;
  KeychainAccess* access();
  std::unique_ptr<KeychainAccess> access_;
  bool usingFallback_ = false;
  bool reported_ = false;
};

// Where the fallback file lives: the user's configuration folder.
QString defaultSecretFilePath();

}  // namespace treberon::platform
