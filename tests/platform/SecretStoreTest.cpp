/*
 * Checks that passwords are kept in a private file, and that the desktop keychain store falls back
 * to such a file when the session bus or its own module is missing. A KeychainSecretStore is
 * handed the file store, a callback and the folders to search for its module. The tests then read
 * the file store directly to see where a password landed, and count the callback's calls: none for
 * a read, one at the first successful write to the file. The bus address set by qputenv stays in
 * force for the rest of the process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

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
  // Tab, line feed and semicolon would break up an entry in a plain line-based file, so they must
  // come back unchanged.
  ASSERT_TRUE(store.write("Password-Alarm", "mit\tTab und\nZeile;"));
  ASSERT_TRUE(store.write("Password-Heizung", "neu"));
  EXPECT_EQ(store.read("Password-Heizung"), "neu");
  // A second store on the same path knows nothing of the first one's memory, so this reads what
  // really reached the file.
  EXPECT_EQ(platform::UserFileSecretStore(path).read("Password-Alarm"), "mit\tTab und\nZeile;");
  struct stat st {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
  // The mask leaves the permission bits. A file created with 0666 under the common umask 022 would
  // show 0644 here and fail.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(KeychainSecretStore, WithoutADesktopStoreItUsesTheFileAndSaysSoOnceAPasswordIsThere) {
  // No session bus here, so the desktop store is missing.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  QTemporaryDir dir;
  platform::UserFileSecretStore file(dir.path() + QStringLiteral("/passwords"));
  int told = 0;
  // The real program folder is given, so the module loads and the failure lies in reaching the
  // desktop store; the empty moduleProblem() at the end confirms it.
  platform::KeychainSecretStore store(QStringLiteral("Treberon-Test"), file, [&] { ++told; }, {TREBERON_PROGRAM_DIR});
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
  EXPECT_EQ(file.read("Password-Pumpe"), "geheim");
  EXPECT_EQ(store.moduleProblem(), "") << "the module was there; the desktop store was not";
}

// Where the module is missing, or cannot be loaded, the store behaves as
// a missing desktop store and says why.
TEST(KeychainSecretStore, WithoutItsModuleItUsesTheFileAndNamesWhatIsMissing) {
  QTemporaryDir dir;
  const std::filesystem::path empty = dir.path().toStdString() + "/leer";
  const std::filesystem::path broken = dir.path().toStdString() + "/kaputt";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(broken);
  std::ofstream(broken / "libtreberon-keychain.so") << "kein ELF";
  const struct {
    std::filesystem::path folder;
    const char* problem;
  } cases[] = {
      {empty, "das Modul libtreberon-keychain.so fehlt (gesucht in "},
      {broken, "das Modul libtreberon-keychain.so kann nicht geladen werden: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    platform::UserFileSecretStore file(QString::fromStdString((c.folder / "passwords").string()));
    int told = 0;
    platform::KeychainSecretStore store(QStringLiteral("Treberon-Test"), file, [&] { ++told; }, {c.folder});
    EXPECT_EQ(store.read("Password-Heizung"), std::nullopt);
    EXPECT_TRUE(store.usingFallback());
    ASSERT_TRUE(store.write("Password-Heizung", "9371"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(store.read("Password-Heizung"), "9371");
    EXPECT_EQ(file.read("Password-Heizung"), "9371");
    EXPECT_EQ(store.moduleProblem().rfind(c.problem, 0), 0u) << store.moduleProblem();
  }
}

TEST(KeychainSecretStore, AFallbackFileThatCannotBeWrittenIsNoUseAndSaysNothing) {
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  QTemporaryDir dir;
  // The configuration folder is taken by a file: nothing can be kept below it.
  QFile blocker(dir.path() + QStringLiteral("/treberon"));
  // A plain file where a directory is needed stops even root, whom a folder without write
  // permission would not stop.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  platform::UserFileSecretStore file(dir.path() + QStringLiteral("/treberon/passwords"));
  int told = 0;
  platform::KeychainSecretStore store(QStringLiteral("Treberon-Test"), file, [&] { ++told; }, {TREBERON_PROGRAM_DIR});
  EXPECT_FALSE(store.write("Password-Heizung", "geheim"));
  // The callback announces a password kept in the file; none got there, so the false result is the
  // sole sign of the failure.
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace treberon
