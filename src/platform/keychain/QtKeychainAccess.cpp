// The entry of libtreberon-keychain.so: the store through qtkeychain.
#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "platform/keychain/KeychainAccess.h"

namespace treberon::platform {
namespace {

// Runs a keychain job to its end; the event loop keeps going meanwhile.
void runJob(QKeychain::Job& job) {
  // A local loop makes the asynchronous job look like a plain call: finished ends exec. Clicks and
  // key presses are held back until then, so the user cannot set off another action in the middle
  // of a read or write.
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// AccessDenied counts as a missing store, but AccessDeniedByUser only as a failure of this one
// attempt.
KeychainAnswer::Outcome outcomeOf(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError: return KeychainAnswer::Outcome::Done;
    case QKeychain::EntryNotFound: return KeychainAnswer::Outcome::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
    case QKeychain::AccessDenied: return KeychainAnswer::Outcome::StoreMissing;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser: return KeychainAnswer::Outcome::Failed;
  }
  // Reached by an error value the switch does not list.
  return KeychainAnswer::Outcome::Failed;
}

class QtKeychainAccess : public KeychainAccess {
 public:
  explicit QtKeychainAccess(QString service) : service_(std::move(service)) {}

  KeychainAnswer read(const std::string& key) override {
    QKeychain::ReadPasswordJob job(service_);
    // The job lives on the stack, so it must not delete itself when it has finished.
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    runJob(job);
    KeychainAnswer answer{outcomeOf(job.error()), {}};
    // The secret is filled in only on success; with any other outcome it stays empty.
    if (answer.outcome == KeychainAnswer::Outcome::Done) answer.secret = job.textData().toStdString();
    return answer;
  }

  KeychainAnswer write(const std::string& key, const std::string& secret) override {
    QKeychain::WritePasswordJob job(service_);
    job.setAutoDelete(false);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(secret));
    runJob(job);
    return {outcomeOf(job.error()), {}};
  }

 private:
  QString service_;
};

}  // namespace
}  // namespace treberon::platform

// C linkage keeps the name unmangled and the visibility exports it, so it can be looked up under
// kMakeKeychainAccessFunction.
extern "C" __attribute__((visibility("default"))) treberon::platform::KeychainAccess* treberon_make_keychain_access(
    const char* service) {
  return new treberon::platform::QtKeychainAccess(QString::fromUtf8(service));
}
