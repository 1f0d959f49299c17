// A program whose SQLite cannot be had: the database is not read, and the
// brewer is told what is missing where a database that cannot be opened is
// told of; SQLite is asked for only when there is a file to read.
#include <gtest/gtest.h>

#include "fakes/ProgramFixture.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::kbh {
namespace {

constexpr const char* kMissing = "Die Bibliothek libsqlite3.so.0 fehlt (Paket libsqlite3-0).";

// Stands for the library that this process has linked and cannot lose.
class MissingSqlite : public SqliteLibrary {
 public:
  const SqliteApi* functions(std::string& missing) override {
    ++asked;
    missing = kMissing;
    return nullptr;
  }
  int asked = 0;
};

TEST(KbhMissingSqlite, OnlyAFileToReadAsksForSqliteAndThenTellsWhatIsMissing) {
  fakes::TempDir dir;
  const auto sample = kbhtest::copySample(dir, kbhtest::kSampleV1);
  dir.write("leer.sqlite", "");
  struct Case {
    std::filesystem::path path;
    std::vector<std::string> notices;
    int asked;
  };
  const Case cases[] = {
      {sample, {kMissing}, 1},
      {dir / "gibt-es-nicht.sqlite", {}, 0},
      {dir / "leer.sqlite", {"Die Datei " + (dir / "leer.sqlite").string() + " ist leer."}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    MissingSqlite sqlite;
    const BrewSelection one = KbhDatabaseSource(c.path, sqlite).select(BrewFilter::All, 0);
    EXPECT_FALSE(one.listed);
    EXPECT_EQ(one.notices, c.notices);
    const BrewList all = KbhDatabaseSource(c.path, sqlite).all(BrewFilter::All);
    EXPECT_TRUE(all.brews.empty());
    EXPECT_EQ(all.notices, c.notices);
    EXPECT_EQ(sqlite.asked, 2 * c.asked);
  }
}

TEST(KbhMissingSqlite, TheImportTabTellsItWhenADatabaseIsOpenedAndListsNothing) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  MissingSqlite sqlite;
  fx.program->kbhImport().setSqlite(&sqlite);
  fakes::TempDir data;
  const auto sample = kbhtest::copySample(data, kbhtest::kSampleV1);
  fx.files.choose(sample.string());
  fx.form1().get<Button>("btnOpen").click();
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(fx.notice.shown().back().message, kMissing);
  EXPECT_EQ(fx.form1().get<Edit>("ebName").text(), "");
  EXPECT_TRUE(fx.form1().get<Memo>("memMaisch").lines().empty());
}

TEST(KbhMissingSqlite, WithoutAnySqliteHandedInTheTabSaysSoInsteadOfReading) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  fx.program->kbhImport().setSqlite(nullptr);
  fakes::TempDir data;
  const auto sample = kbhtest::copySample(data, kbhtest::kSampleV1);
  fx.files.choose(sample.string());
  fx.form1().get<Button>("btnOpen").click();
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(fx.notice.shown().back().message, "Für KBH-Datenbanken ist kein SQLite eingerichtet.");
}

}  // namespace
}  // namespace treberon::kbh
