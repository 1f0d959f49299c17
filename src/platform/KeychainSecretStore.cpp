/*
 * Keeps secrets in the desktop keychain or, when that cannot be used, in a fallback store; a store
 * in a user file is defined here too. Each keychain call is an asynchronous job that a local event
 * loop waits for. The first error that counts as a missing store switches the object to the
 * fallback for the rest of its life, and reads and writes share that switch. The file store reads
 * the whole file on each call and replaces it whole on each write.
 */
#include "platform/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QDir>
#include <QEventLoop>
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
    // Skips lines without a tab or with an empty key; for a repeated key the later line wins.
    if (tab <= 0) continue;
    secrets[line.left(tab)] = QByteArray::fromHex(line.mid(tab + 1));
  }
  return secrets;
}

// Runs a keychain job to its end; the event loop keeps going meanwhile.
void runJob(QKeychain::Job& job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  // User input is held back until the job ends, so no click or key press is handled in the middle
  // of a read or write.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool storeMissing(QKeychain::Error error) {
  return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
         error == QKeychain::OtherError || error == QKeychain::AccessDenied;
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

bool UserFileSecretStore::write(const std::string& key, const std::string& secret) {
  // The other secrets are loaded first because the file is written anew.
  auto secrets = readSecretFile(path_);
  secrets[QByteArray::fromStdString(key)] = QByteArray::fromStdString(secret);
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Readable by the user alone, before a single secret is written.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Key "user" with secret "hi" gives user, a tab and 6869.
  for (const auto& [k, v] : secrets) file.write(k + '\t' + v.toHex() + '\n');
  // The old file stays in place until this commit succeeds.
  return file.commit();
}

KeychainSecretStore::KeychainSecretStore(QString service, SecretStore& fallback, std::function<void()> fallbackUsed)
    : service_(std::move(service)), fallback_(fallback), fallbackUsed_(std::move(fallbackUsed)) {}

std::optional<std::string> KeychainSecretStore::read(const std::string& key) {
  if (!usingFallback_) {
    QKeychain::ReadPasswordJob job(service_);
    // The job lives on the stack, so it must not delete itself when finished.
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    runJob(job);
    if (job.error() == QKeychain::NoError) return job.textData().toStdString();
    if (job.error() == QKeychain::EntryNotFound) return fallback_.read(key);  // kept there before
    // Other errors give no value but leave the keychain in use for the next call.
    if (!storeMissing(job.error())) return std::nullopt;
    usingFallback_ = true;
  }
  return fallback_.read(key);
}

bool KeychainSecretStore::write(const std::string& key, const std::string& secret) {
  if (!usingFallback_) {
    QKeychain::WritePasswordJob job(service_);
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(secret));
    runJob(job);
    if (job.error() == QKeychain::NoError) return true;
    if (!storeMissing(job.error())) return false;
    usingFallback_ = true;
  }
  if (!fallback_.write(key, secret)) return false;
  // Reported once, and only after a secret has been written to the fallback; reads do not report.
  if (!reported_) {
    reported_ = true;
    if (fallbackUsed_) fallbackUsed_();
  }
  return true;
}

}  // namespace treberon::platform
