/*
 * Keeps secrets in the desktop's store through a module loaded at the first access, and in a plain
 * file when that store is missing. Both classes answer the same read and write calls; the keychain
 * one asks the module first and turns to its fallback for good once the answer is StoreMissing. An
 * error of a store that exists does not lead to the file.
 */
#include "platform/KeychainSecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>

namespace treberon::platform {
namespace {

// One line per secret: key, a tab, the secret in hex (so any byte is safe).
std::map<QByteArray, QByteArray> readSecretFile(const QString& path) {
  std::map<QByteArray, QByteArray> secrets;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return secrets;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const int tab = line.indexOf('\t');
    // Skips a line without a tab (-1) or with an empty key (0), such as the empty piece after the
    // last newline.
    if (tab <= 0) continue;
    secrets[line.left(tab)] = QByteArray::fromHex(line.mid(tab + 1));
  }
  return secrets;
}

}  // namespace

QString defaultSecretFilePath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
  return dir + QStringLiteral("/treberon/passwords");
}

std::optional<std::string> UserFileSecretStore::read(const std::string& key) {
  const auto secrets = readSecretFile(path_);
  const auto it = secrets.find(QByteArray::fromStdString(key));
  if (it == secrets.end()) return std::nullopt;
  return it->second.toStdString();
}

// Rewrites the whole file from what was read, with one entry added or replaced. QSaveFile writes
// to a temporary file and puts it in place at commit(), so a failed write leaves the old file as
// it was.
bool UserFileSecretStore::write(const std::string& key, const std::string& secret) {
  auto secrets = readSecretFile(path_);
  secrets[QByteArray::fromStdString(key)] = QByteArray::fromStdString(secret);
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Readable by the user alone, before a single secret is written.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  for (const auto& [k, v] : secrets) file.write(k + '\t' + v.toHex() + '\n');
  return file.commit();
}

KeychainSecretStore::KeychainSecretStore(QString service, SecretStore& fallback, std::function<void()> fallbackUsed,
                                         std::vector<std::filesystem::path> moduleFolders)
    : service_(std::move(service)),
      fallback_(fallback),
      fallbackUsed_(std::move(fallbackUsed)),
      module_(kKeychainModuleFile, std::move(moduleFolders)) {}

// access_ is declared after module_, so the object made by the module is destroyed before module_
// is.
KeychainSecretStore::~KeychainSecretStore() = default;

KeychainAccess* KeychainSecretStore::access() {
  if (!access_) {
    if (auto make = reinterpret_cast<MakeKeychainAccess>(module_.function(kMakeKeychainAccessFunction))) {
      access_.reset(make(service_.toUtf8().constData()));
    }
  }
  return access_.get();
}

// Without the module the store is missing, as it is on a machine without one.
const KeychainAnswer kNoModule{KeychainAnswer::Outcome::StoreMissing, {}};

std::optional<std::string> KeychainSecretStore::read(const std::string& key) {
  if (!usingFallback_) {
    const KeychainAnswer answer = access() != nullptr ? access_->read(key) : kNoModule;
    switch (answer.outcome) {
      case KeychainAnswer::Outcome::Done: return answer.secret;
      case KeychainAnswer::Outcome::NotFound: return fallback_.read(key);  // kept there before
      case KeychainAnswer::Outcome::Failed: return std::nullopt;
      // Leaves the switch for the fallback below; later calls skip the module altogether.
      case KeychainAnswer::Outcome::StoreMissing: usingFallback_ = true; break;
    }
  }
  return fallback_.read(key);
}

bool KeychainSecretStore::write(const std::string& key, const std::string& secret) {
  if (!usingFallback_) {
    const KeychainAnswer answer = access() != nullptr ? access_->write(key, secret) : kNoModule;
    switch (answer.outcome) {
      case KeychainAnswer::Outcome::Done: return true;
      case KeychainAnswer::Outcome::NotFound:
      // The secret is not put in the file here: the caller learns that it was not stored.
      case KeychainAnswer::Outcome::Failed: return false;
      case KeychainAnswer::Outcome::StoreMissing: usingFallback_ = true; break;
    }
  }
  if (!fallback_.write(key, secret)) return false;
  if (!reported_) {
    // Set before the call, so a callback that writes a secret itself is not run a second time.
    reported_ = true;
    if (fallbackUsed_) fallbackUsed_();
  }
  return true;
}

}  // namespace treberon::platform
