#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/KeychainSecretStore.h"

namespace treberon {
namespace {

TEST(UserFileSecretStore, KeepsSecretsInAFileOnlyTheUserCanRead) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/neu/passwords");
  platform::UserFileSecretStore store(path);
  EXPECT_EQ(store.read("Password-Heizung"), std::nullopt);
  ASSERT_TRUE(store.write("Password-Heizung", "9371"));
  ASSERT_TRUE(store.write("Password-Alarm", "mit\tTab und\nZeile;"));
  ASSERT_TRUE(store.write("Password-Heizung", "neu"));
  EXPECT_EQ(store.read("Password-Heizung"), "neu");
  EXPECT_EQ(platform::UserFileSecretStore(path).read("Password-Alarm"), "mit\tTab und\nZeile;");
  struct stat st {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(KeychainSecretStore, WithoutADesktopStoreItUsesTheFileAndSaysSoOnce) {
  // No session bus here, so the desktop store is missing.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  QTemporaryDir dir;
  platform::UserFileSecretStore file(dir.path() + QStringLiteral("/passwords"));
  int told = 0;
  platform::KeychainSecretStore store(QStringLiteral("Treberon-Test"), file, [&] { ++told; });
  ASSERT_TRUE(store.write("Password-Pumpe", "geheim"));
  EXPECT_EQ(store.read("Password-Pumpe"), "geheim");
  EXPECT_TRUE(store.write("Password-Alarm", "x"));
  EXPECT_TRUE(store.usingFallback());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(file.read("Password-Pumpe"), "geheim");
}

}  // namespace
}  // namespace treberon
