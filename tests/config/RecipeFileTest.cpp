/*
 * Saves and loads recipe files of 130 lines and checks that each value keeps its place, its text
 * and its encoding. A load fills the schedule from the first line downwards and stops at the first
 * line it cannot use, returning where and why; what was read before stays. A save takes the values
 * from the same fields, and decodeRecipeText and encodeRecipeText choose between UTF-8 and
 * Windows-1252 so that a saved text reads back unchanged. Fixtures with their own temporary folder
 * stand for separate program runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/FileSizeLimit.h"
#include "config/RecipeContent.h"
#include "config/RecipeText.h"
#include "config/ScheduleFixture.h"
#include "core/Text.h"

namespace treberon {
namespace {

using testing::ScheduleFixture;

// Joins first and converts the whole text afterwards, so the input must be UTF-8.
std::string crLf(const std::vector<std::string>& utf8Lines) { return text::toWindows1252(text::joinCrLf(utf8Lines)); }

// The lines a default schedule saves, with some replaced.
std::vector<std::string> defaultLinesWith(std::initializer_list<std::pair<int, std::string>> changes) {
  // The numbers count from 1, as in the load messages: a change for 41 lands at index 40. The list
  // is a copy, so it outlives the fixture.
  ScheduleFixture fx;
  auto lines = fx.subsystem->recipe.values();
  for (const auto& [number, line] : changes) lines[static_cast<std::size_t>(number - 1)] = line;
  return lines;
}

TEST(RecipeFile, ARecipeIs130LinesInTheirPlacesInWindows1252WithCrLf) {
  ScheduleFixture fx;
  testing::fillEveryField(fx.schedule());
  const auto path = fx.dir / "Rezepte/Weizen.rzt";
  ASSERT_TRUE(fx.subsystem->recipe.SaveRecipe(path));
  const std::string bytes = fx.dir.read("Rezepte/Weizen.rzt");
  EXPECT_EQ(bytes, crLf(testing::expectedRecipeLines()));
  // The literal is split because a hex escape swallows hex digits that follow, and the 1 would
  // become part of it.
  EXPECT_NE(bytes.find("Rast \xC4" "1\r\n"), std::string::npos) << "Ä as the single byte C4";
  EXPECT_NE(bytes.find("Temperaturunabh\xE4ngig\r\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(RecipeFile, SavedAndLoadedAgainAll130ValuesReturn) {
  ScheduleFixture saved;
  testing::fillEveryField(saved.schedule());
  const auto path = saved.dir / "Rezepte/Weizen.rzt";
  ASSERT_TRUE(saved.subsystem->recipe.SaveRecipe(path));

  // A second fixture starts from defaults, so the values it shows can only come from the file.
  ScheduleFixture loaded;
  EXPECT_FALSE(loaded.subsystem->recipe.LoadRecipe(path).has_value());
  testing::expectEveryField(loaded.schedule());
  EXPECT_EQ(loaded.subsystem->recipe.values(), saved.subsystem->recipe.values());
  EXPECT_TRUE(loaded.messages().empty());
}

TEST(RecipeFile, AFileOfTheFirst100LinesLeavesEveryExtraFunctionAtNone) {
  ScheduleFixture fx;
  auto lines = testing::expectedRecipeLines();
  lines.resize(100);
  fx.dir.write("Rezepte/kbh.rzt", crLf(lines));
  // Preset to 4, so the 0 expected below has to come from the load.
  for (int n = 1; n <= 10; ++n) fx.row(n).ZF_RE.setItemIndex(4);
  EXPECT_FALSE(fx.subsystem->recipe.LoadRecipe(fx.dir / "Rezepte/kbh.rzt").has_value());
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(fx.row(n).ZF_HA.itemIndex(), 0) << n;
    EXPECT_EQ(fx.row(n).ZF_RA.itemIndex(), 0) << n;
    EXPECT_EQ(fx.row(n).ZF_RE.itemIndex(), 0) << n;
    EXPECT_EQ(fx.row(n).RastTypBtn.text(), testing::modeOfRow(n)) << n;
  }
}

TEST(RecipeFile, AFileOf40LinesStopsAtLine41AndKeepsWhatWasRead) {
  ScheduleFixture fx;
  auto lines = testing::expectedRecipeLines();
  lines.resize(40);
  fx.dir.write("Rezepte/kurz.rzt", crLf(lines));
  fx.row(1).RastNameWahl.setText("Alt");
  const auto failure = fx.subsystem->recipe.LoadRecipe(fx.dir / "Rezepte/kurz.rzt");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->lineNumber, 41);
  EXPECT_EQ(failure->fileLines, 40);
  EXPECT_EQ(loadFailureMessage("kurz.rzt", *failure),
            "Die Datei \"kurz.rzt\" wurde nur bis Zeile 40 geladen.\rZeile 41 fehlt, die Datei hat nur 40 Zeilen.");
  for (int n = 1; n <= 10; ++n) {
    const auto v = testing::valuesOfRow(n);
    EXPECT_EQ(fx.row(n).Solltempwahl.text(), v.target);
    EXPECT_EQ(fx.row(n).Solldauerwahl.text(), v.duration);
    EXPECT_EQ(fx.row(n).RWEinWahl.text(), v.stirrerOn);
    EXPECT_EQ(fx.row(n).RWAusWahl.text(), v.stirrerOff);
    EXPECT_FALSE(fx.row(n).Rastwahl.checked()) << "line 41 on is not read";
  }
  EXPECT_EQ(fx.row(1).RastNameWahl.text(), "Alt");
}

TEST(RecipeFile, FlagLinesAreReadInEveryForm) {
  struct Case { const char* line; std::optional<bool> on; };
  // A number counts as a flag too: non-zero is on, 0.0 is off. Blanks around a number pass, but a
  // blank after the word TRUE does not, and the comma is no decimal sign.
  const Case cases[] = {
      {"TRUE", true},  {"true", true},   {"True", true},  {"1", true},  {"-2.5", true}, {" 1 ", true},
      {"FALSE", false}, {"false", false}, {"0", false},   {"0.0", false},
      {"", std::nullopt}, {"ja", std::nullopt}, {"T", std::nullopt}, {"TRUE ", std::nullopt}, {"1,0", std::nullopt},
  };
  for (const Case& c : cases) {
    ScheduleFixture fx;
    // Starts from the opposite state, so a valid line has to change the box. For an invalid one
    // value_or(false) leaves it checked, and it must stay so.
    fx.row(1).Rastwahl.setChecked(!c.on.value_or(false));
    fx.dir.write("r.rzt", crLf(defaultLinesWith({{41, c.line}})));
    const auto failure = fx.subsystem->recipe.LoadRecipe(fx.dir / "r.rzt");
    if (c.on) {
      EXPECT_FALSE(failure.has_value()) << c.line;
      EXPECT_EQ(fx.row(1).Rastwahl.checked(), *c.on) << c.line;
    } else {
      ASSERT_TRUE(failure.has_value()) << c.line;
      EXPECT_EQ(failure->lineNumber, 41);
      EXPECT_EQ(loadFailureMessage("r.rzt", *failure),
                std::string("Die Datei \"r.rzt\" wurde nur bis Zeile 40 geladen.\rZeile 41 \"") + c.line +
                    "\" ist kein Wahrheitswert (TRUE oder FALSE).");
      EXPECT_TRUE(fx.row(1).Rastwahl.checked()) << "the box keeps its state";
    }
  }
}

TEST(RecipeFile, ExtraFunctionLinesSelectTheirEntry) {
  struct Case { const char* line; std::optional<int> entry; };
  // An integer outside 0 to 10 selects nothing (-1) without stopping the load, even one too large
  // for 32 bits. An empty line counts as 0, while a text or 2.0 is no integer and stops.
  const Case cases[] = {{"3", 3},   {"0", 0},   {"10", 10},           {"", 0},            {" 4", 4},
                        {"-1", -1}, {"11", -1}, {"99999999999", -1},  {"x", std::nullopt}, {"2.0", std::nullopt}};
  for (const Case& c : cases) {
    ScheduleFixture fx;
    fx.dir.write("r.rzt", crLf(defaultLinesWith({{101, c.line}})));
    const auto failure = fx.subsystem->recipe.LoadRecipe(fx.dir / "r.rzt");
    if (c.entry) {
      EXPECT_FALSE(failure.has_value()) << c.line;
      EXPECT_EQ(fx.row(1).ZF_HA.itemIndex(), *c.entry) << c.line;
    } else {
      ASSERT_TRUE(failure.has_value()) << c.line;
      EXPECT_EQ(failure->lineNumber, 101);
      EXPECT_EQ(loadFailureMessage("r.rzt", *failure),
                std::string("Die Datei \"r.rzt\" wurde nur bis Zeile 100 geladen.\rZeile 101 \"") + c.line +
                    "\" ist keine Nummer einer Zusatzfunktion (0 bis 10).");
    }
  }
}

TEST(RecipeFile, ModeLinesGiveTheirPictures) {
  struct Case { const char* line; const char* mode; const char* picture; };
  // An empty line stands for "Bei Rasttemperaturüberschreitung". An unknown text is kept as it is
  // and gets the same picture as "Temperaturunabhängig".
  const Case cases[] = {
      {"Temperaturunabhängig", "Temperaturunabhängig", "Graphics/Uhr.bmp"},
      {"Bei Rasttemperaturunterschreitung", "Bei Rasttemperaturunterschreitung", "Graphics/Eis.bmp"},
      {"", "Bei Rasttemperaturüberschreitung", "Graphics/Feuer.bmp"},
      {"irgendwas", "irgendwas", "Graphics/Uhr.bmp"},
  };
  for (const Case& c : cases) {
    ScheduleFixture fx;
    // Set beforehand so that the empty line has to change the mode rather than keep it.
    setRestStartMode(fx.row(1).RastTypBtn, "Temperaturunabhängig");
    fx.dir.write("r.rzt", crLf(defaultLinesWith({{91, c.line}})));
    EXPECT_FALSE(fx.subsystem->recipe.LoadRecipe(fx.dir / "r.rzt").has_value());
    EXPECT_EQ(fx.row(1).RastTypBtn.text(), c.mode) << c.line;
    EXPECT_EQ(fx.row(1).RastTypBtn.picture(), c.picture) << c.line;
  }
}

TEST(RecipeFile, NumbersAndTextsAreTakenAsTheyStand) {
  ScheduleFixture fx;
  fx.row(1).RastMeldeWahl.setText("alt");
  fx.dir.write("r.rzt", crLf(defaultLinesWith({{1, "62.5"}, {2, ""}, {71, ""}, {81, " zwei  Blanks "}})));
  EXPECT_FALSE(fx.subsystem->recipe.LoadRecipe(fx.dir / "r.rzt").has_value());
  EXPECT_EQ(fx.row(1).Solltempwahl.text(), "62.5") << "no range check on loading";
  EXPECT_EQ(fx.row(1).Solldauerwahl.text(), "0") << "an empty number field shows 0";
  EXPECT_EQ(fx.row(1).RastMeldeWahl.text(), "");
  EXPECT_EQ(fx.row(1).RastNameWahl.text(), " zwei  Blanks ");
  EXPECT_TRUE(fx.messages().empty());
  fx.row(1).Solltempwahl.leave();
  EXPECT_EQ(fx.row(1).Solltempwahl.text(), "20") << "the check runs when the brewer leaves the field";
  EXPECT_EQ(fx.messages(), std::vector<std::string>{"Unerlaubte Eingabe!"});
}

TEST(RecipeFile, LinesBeyondTheRecipeAreIgnored) {
  ScheduleFixture fx;
  auto lines = testing::expectedRecipeLines();
  for (const char* extra : {"Alarm pulsen", "kein Flag", ""}) lines.push_back(extra);
  fx.dir.write("r.rzt", crLf(lines));
  EXPECT_FALSE(fx.subsystem->recipe.LoadRecipe(fx.dir / "r.rzt").has_value());
  testing::expectEveryField(fx.schedule());
}

TEST(RecipeFile, ALineBreakInsideAValueCannotShiftTheLinesBelow) {
  ScheduleFixture fx;
  fx.row(1).RastMeldeWahl.setText("erste\rzweite\nZeile");
  ASSERT_TRUE(fx.subsystem->recipe.SaveRecipe(fx.dir / "r.rzt"));
  const auto lines = text::splitLines(fx.dir.read("r.rzt"));
  ASSERT_EQ(lines.size(), 130u);
  EXPECT_EQ(lines[70], "erste zweite Zeile");
  EXPECT_EQ(lines[80], "Rast");
}

TEST(RecipeFile, AFileEditedAsUtf8OrWithLfIsReadToo) {
  struct Case { const char* name; std::string bytes; };
  auto lines = testing::expectedRecipeLines();
  const Case cases[] = {
      {"UTF-8 with CR LF", text::joinCrLf(lines)},
      {"UTF-8 with BOM and LF", "\xEF\xBB\xBF" + [&] {
         std::string s;
         for (const auto& l : lines) s += l + "\n";
         return s;
       }()},
      {"Windows-1252 with LF", [&] {
         std::string s;
         for (const auto& l : lines) s += text::toWindows1252(l) + "\n";
         return s;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleFixture fx;
    fx.dir.write("r.rzt", c.bytes);
    EXPECT_FALSE(fx.subsystem->recipe.LoadRecipe(fx.dir / "r.rzt").has_value());
    testing::expectEveryField(fx.schedule());
  }
}

// Bytes that decode to a line break only by a lax reading of UTF-8 (an
// overlong LF), a BOM before text that is no UTF-8: every save writes 130
// lines, and loading the saved file gives back what the first load read.
TEST(RecipeFile, WhatALoadReadsASaveWritesBackLineForLine) {
  struct Case { const char* name; std::string bytes; };
  auto lines = testing::expectedRecipeLines();
  // The other lines as UTF-8 (with umlauts) or as Windows-1252.
  auto withLine = [&lines](int n, std::string line, bool utf8) {
    auto changed = lines;
    if (!utf8) {
      for (auto& l : changed) l = text::toWindows1252(l);
    }
    changed[static_cast<std::size_t>(n - 1)] = std::move(line);
    return text::joinCrLf(changed);
  };
  // C0 8A decodes laxly to (0 << 6) | 0x0A = 10, a line feed, and E0 80 8A gives the same; ED A0
  // 80 would be D800, half of a surrogate pair. Strict UTF-8 forbids these sequences, so none of
  // them may end a line.
  const Case cases[] = {
      {"overlong LF of two bytes", withLine(71, "Jod\xC0\x8Aprobe", true)},
      {"overlong LF of three bytes", withLine(81, "Eiwei\xE0\x80\x8Arast", true)},
      {"overlong CR", withLine(72, "a\xC0\x8D", true)},
      {"a surrogate", withLine(73, "\xED\xA0\x80", true)},
      {"BOM before Windows-1252", "\xEF\xBB\xBF" + withLine(74, "M\xE4lzen \xC3", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScheduleFixture first;
    first.dir.write("r.rzt", c.bytes);
    ASSERT_FALSE(first.subsystem->recipe.LoadRecipe(first.dir / "r.rzt").has_value());
    ASSERT_TRUE(first.subsystem->recipe.SaveRecipe(first.dir / "s.rzt"));
    // A line break let in by the first load would raise this count or change the values compared
    // below.
    EXPECT_EQ(text::splitLines(first.dir.read("s.rzt")).size(), 130u);
    ScheduleFixture second;
    ASSERT_FALSE(second.subsystem->recipe.LoadRecipe(first.dir / "s.rzt").has_value());
    EXPECT_EQ(second.subsystem->recipe.values(), first.subsystem->recipe.values());
  }
}

TEST(RecipeFile, ABomIsTakenOffOnlyBeforeUtf8) {
  EXPECT_EQ(decodeRecipeText("\xEF\xBB\xBFMälzen\r\n"), decodeRecipeText("Mälzen\r\n"));
  EXPECT_EQ(decodeRecipeText("\xEF\xBB\xBF" "63\r\n").front(), "63");
  // Before Windows-1252 the three bytes are the first line's text.
  const std::string cp1252 = "M\xE4lzen \xC3\r\n";
  EXPECT_EQ(decodeRecipeText("\xEF\xBB\xBF" + cp1252).front(), "ï»¿Mälzen Ã");
  // A second BOM is a character Windows-1252 lacks: the file is read byte for byte.
  EXPECT_EQ(decodeRecipeText("\xEF\xBB\xBF\xEF\xBB\xBFMälzen\r\n").front(), "ï»¿ï»¿MÃ¤lzen");
}

// Bytes that happen to be UTF-8 read back as the same text after a save,
// whichever way the first read took them.
TEST(RecipeFile, TextReadsBackAsItWasReadAfterASave) {
  const std::string cases[] = {
      "57\r\n\xEF\xBB\xBF" "20\r\n",      // a Windows-1252 "ï»¿" inside the file
      "\xEF\xBB\xBF\xEF\xBB\xBF" "20\r\n",  // a BOM and then the same
      "R\xC3\xBChren\r\n",                 // "Rühren" in UTF-8, or Windows-1252 "RÃ¼hren"
      "Rast \xE2\x82\xAC\r\n",             // "€", which Windows-1252 has
      "Hopfen \xF0\x9F\x8D\xBA\r\n",        // a beer mug, which it lacks
      "M\xE4lzen\r\n",                      // plain Windows-1252
  };
  for (const std::string& bytes : cases) {
    const auto first = decodeRecipeText(bytes);
    // Compares texts, not bytes: the save may choose another encoding as long as the next read
    // gives the same.
    EXPECT_EQ(decodeRecipeText(encodeRecipeText(first)), first) << bytes;
  }
  // F0, 9F, 8D and BA are read as ð, Ÿ, U+008D and º; the expected literal is their UTF-8 form.
  EXPECT_EQ(decodeRecipeText("Hopfen \xF0\x9F\x8D\xBA\r\n").front(), "Hopfen \xC3\xB0\xC5\xB8\xC2\x8D\xC2\xBA")
      << "what Windows-1252 cannot hold is read byte for byte, and saved so";
  // Encoding turns the four characters back into the same four bytes.
  EXPECT_EQ(encodeRecipeText(decodeRecipeText("Hopfen \xF0\x9F\x8D\xBA\r\n")), "Hopfen \xF0\x9F\x8D\xBA\r\n");
  EXPECT_EQ(encodeRecipeText({"Temperaturunabhängig", "63"}), "Temperaturunabh\xE4ngig\r\n63\r\n")
      << "the program's own files stay Windows-1252";
  // Texts whose Windows-1252 bytes a read would take for UTF-8: written so
  // that they come back.
  const std::vector<std::vector<std::string>> held = {
      {"ï»¿4294967366", "63"},
      {"RÃ¼hren", "20"},
      {"Bei RasttemperaturÃ¼berschreitung", "ï»¿"},
  };
  // As plain Windows-1252, RÃ¼hren would hold C3 BC and come back as Rühren. encodeRecipeText has
  // to notice that and write another form.
  for (const auto& values : held) EXPECT_EQ(decodeRecipeText(encodeRecipeText(values)), values) << values.front();
}

TEST(RecipeFile, AFailedSaveKeepsTheOldFileWhole) {
  ScheduleFixture fx;
  const std::string old = crLf(defaultLinesWith({{1, "66"}}));
  fx.dir.write("Rezepte/Weizen.rzt", old);
  testing::fillEveryField(fx.schedule());
  {
    // Held in its own block, so the limit is lifted before the old file is checked.
    const testing::FileSizeLimit limit(64);  // the new recipe breaks off after 64 bytes
    EXPECT_FALSE(fx.subsystem->recipe.SaveRecipe(fx.dir / "Rezepte/Weizen.rzt"));
  }
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fx.dir / "Rezepte"), {}), 1) << "no half file is left";
  EXPECT_FALSE(fx.subsystem->recipe.SaveRecipe(fx.dir / "fehlt/Weizen.rzt"));
}

TEST(RecipeFile, AFileThatCannotBeOpenedChangesNothing) {
  ScheduleFixture fx;
  // Filled first, so an emptied or reset field would be noticed.
  testing::fillEveryField(fx.schedule());
  const auto failure = fx.subsystem->recipe.LoadRecipe(fx.dir / "Rezepte/gibtsnicht.rzt");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->stop, LoadStop::CannotOpen);
  // There is no line to name when the file never opened, so this stop has its own message.
  EXPECT_EQ(loadFailureMessage("gibtsnicht.rzt", *failure), "Die Datei \"gibtsnicht.rzt\" konnte nicht geöffnet werden.");
  testing::expectEveryField(fx.schedule());
}

}  // namespace
}  // namespace treberon
