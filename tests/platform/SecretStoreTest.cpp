/*
 * Checks a password store kept in a user's file, and a second store that falls back to such a file
 * when the desktop's own store is missing. The fallback tests point the session bus at a path that
 * does not exist and count calls of the notice callback. It is expected once, when a password
 * first lands in the file, and not for reads or failed writes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/KeychainSecretStore.h"

namespace treberon {
namespace {

TEST(UserFileSecretStore, KeepsSecretsInAFileOnlyTheUserCanRead) {
  QTemporaryDir dir;
  // The folder "neu" does not exist yet, so the first write has to create it.
  const QString path = dir.path() + QStringLiteral("/neu/passwords");
  platform::UserFileSecretStore store(path);
  EXPECT_EQ(store.read("Password-Heizung"), std::nullopt);
  ASSERT_TRUE(store.write("Password-Heizung", "9371"));
  // Tab, line break and semicolon could be taken for separators in a text file; they must come
  // back unchanged.
  ASSERT_TRUE(store.write("Password-Alarm", "mit\tTab und\nZeile;"));
  ASSERT_TRUE(store.write("Password-Heizung", "neu"));
  EXPECT_EQ(store.read("Password-Heizung"), "neu");
  // A second store on the same path has to get the value from the file, not from the first one's
  // memory.
  EXPECT_EQ(platform::UserFileSecretStore(path).read("Password-Alarm"), "mit\tTab und\nZeile;");
  struct stat st {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
  // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(KeychainSecretStore, WithoutADesktopStoreItUsesTheFileAndSaysSoOnceAPasswordIsThere) {
  // No session bus here, so the desktop store is missing.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  QTemporaryDir dir;
  platform::UserFileSecretStore file(dir.path() + QStringLiteral("/passwords"));
  int told = 0;
  platform::KeychainSecretStore store(QStringLiteral("Treberon-Test"), file, [&] { ++told; });
  // A startup's load only reads: a missing store alone is no news.
  EXPECT_EQ(store.read("Password-Heizung"), std::nullopt);
  EXPECT_TRUE(store.usingFallback());
  EXPECT_EQ(told, 0);
  ASSERT_TRUE(store.write("Password-Pumpe", "geheim"));
  EXPECT_EQ(told, 1) << "a password is in the file now";
  EXPECT_EQ(store.read("Password-Pumpe"), "geheim");
  EXPECT_TRUE(store.write("Password-Alarm", "x"));
  EXPECT_TRUE(store.usingFallback());
  EXPECT_EQ(told, 1);
  // Read past the keychain store, which shows that the password really is in the file.
  EXPECT_EQ(file.read("Password-Pumpe"), "geheim");
}

TEST(KeychainSecretStore, AFallbackFileThatCannotBeWrittenIsNoUseAndSaysNothing) {
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  QTemporaryDir dir;
  // The configuration folder is taken by a file: nothing can be kept below it.
  QFile blocker(dir.path() + QStringLiteral("/treberon"));
  // A plain file in place of the folder stops even root, whom missing write permission would not.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  platform::UserFileSecretStore file(dir.path() + QStringLiteral("/treberon/passwords"));
  int told = 0;
  platform::KeychainSecretStore store(QStringLiteral("Treberon-Test"), file, [&] { ++told; });
  EXPECT_FALSE(store.write("Password-Heizung", "geheim"));
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace treberon
