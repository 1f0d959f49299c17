#pragma once
// The user's secrets in the desktop's protected store (Secret Service,
// through qtkeychain), with a file readable only by the user when there is
// no such store. The user is told once when the file is used.
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "config/SecretStore.h"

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
  // store is not there; `toldOnce` runs the first time that happens.
  KeychainSecretStore(QString service, SecretStore& fallback, std::function<void()> toldOnce);
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& secret) override;
  bool usingFallback() const { return usingFallback_; }

 private:
  void switchToFallback();

  QString service_;
  SecretStore& fallback_;
  std::function<void()> toldOnce_;
  bool usingFallback_ = false;
};

// Where the fallback file lives: the user's configuration folder.
QString defaultSecretFilePath();

}  // namespace treberon::platform
