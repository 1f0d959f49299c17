// The recommendation written into the SetupFile: only the heater's lines
// change, atomically, the old file kept beside it; refused while a brew runs.
#include <gtest/gtest.h>

#include "SetupUpdate.h"
#include "TuneFixture.h"
#include "core/FileIo.h"
#include "core/Text.h"

namespace treberon::tune {
namespace {

namespace fs = std::filesystem;

// Checks how changed heater settings reach the setup text, first on bytes in memory through
// editSetupBytes, then on a copied program folder through applyToSetupFile. Each case starts from
// shippedSettings and alters a few fields. These values must equal those in the shipped Setup.txt,
// or the case that changes nothing would report lines. The folder tests also check the kept copy
// and the refusal during a brew.
HeaterSettings shippedSettings() { return HeaterSettings{2.0, 1.0, 2.0, {5, 5, 5, 5, 5}, {5, 5, 5, 5, 5}, {60, 70, 80, 90}}; }

struct Change {
  const char* name;
  HeaterSettings settings;
  // Counted from 1 and listed in the order in which the edit reports them, because the test
  // compares the whole vectors.
  std::vector<int> lines;  // that change
};

// Alters a fresh copy, so cases don't affect each other. The parameter is a plain function
// pointer, which only a lambda without captures converts to.
HeaterSettings with(void (*change)(HeaterSettings&)) {
  HeaterSettings s = shippedSettings();
  change(s);
  return s;
}

class SetupChanges : public ::testing::TestWithParam<Change> {};

TEST_P(SetupChanges, OnlyTheLinesOfChangedSettingsChange) {
  const Change& c = GetParam();
  const std::string before = *fileio::readAll(fs::path(TREBERON_SHIPPED_DIR) / "Setup/Setup.txt");
  const SetupEdit edit = editSetupBytes(before, c.settings);
  ASSERT_TRUE(edit.problem.empty()) << edit.problem;
  std::vector<int> changed;
  for (const auto& line : edit.changed) changed.push_back(line.line);
  EXPECT_EQ(changed, c.lines);
  const auto old = text::splitLines(before);
  const auto now = text::splitLines(edit.bytes);
  // The loop below indexes both vectors by the old size, so an added or lost line has to stop the
  // test here.
  ASSERT_EQ(old.size(), now.size());
  for (std::size_t i = 0; i < old.size(); ++i) {
    const bool expected = std::find(c.lines.begin(), c.lines.end(), static_cast<int>(i) + 1) != c.lines.end();
    // Checks both directions against the bytes themselves, not the edit's own report: a listed
    // line must differ, and any other must be identical.
    EXPECT_EQ(old[i] != now[i], expected) << "line " << i + 1 << ": " << now[i];
  }
  // Line ends and the Windows-1252 key "Einschaltpuls bis 100°C;" stay as they were.
  EXPECT_EQ(std::count(before.begin(), before.end(), '\r'), std::count(edit.bytes.begin(), edit.bytes.end(), '\r'));
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // C would be read as part of the number.
  EXPECT_NE(edit.bytes.find("Einschaltpuls bis 100\xB0" "C;"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SetupChanges,
    ::testing::Values(Change{"Nothing", shippedSettings(), {}},
                      Change{"Band", with([](HeaterSettings& s) { s.bandK = 3.4; }), {27}},
                      Change{"GradientAndHysteresis", with([](HeaterSettings& s) {
                               s.gradientKPerMin = 0.3;
                               s.hysteresisK = 0.2;
                             }), {38, 39}},
                      Change{"PulsesOfStage2And5", with([](HeaterSettings& s) {
                               s.pulseOnS[1] = 12;
                               s.pulseOffS[4] = 40;
                             }), {30, 37}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFile, AFileWithoutTheHeaterLinesIsNotTouched) {
  const SetupEdit edit = editSetupBytes("Installationsverzeichnis;Standard\r\n", shippedSettings());
  EXPECT_NE(edit.problem.find("fehlt die Zeile 27"), std::string::npos) << edit.problem;
}

TEST(SetupFile, TheOldFileIsKeptAndTheNewOneHoldsTheSettings) {
  fakes::TempDir dir;
  testing::copyShippedProgramFolder(dir.path());
  const std::string before = dir.read("Setup/Setup.txt");
  HeaterSettings s = shippedSettings();
  s.bandK = 1.5;
  // The caller supplies the stamp, which goes into the copy's name, so the test can name the exact
  // file it expects.
  const ApplyOutcome o = applyToSetupFile(dir.path(), s, "20270103-150000");
  ASSERT_TRUE(o.problem.empty()) << o.problem;
  ASSERT_EQ(o.changed.size(), 1u);
  EXPECT_EQ(o.changed[0].before, "2.0");
  EXPECT_EQ(o.changed[0].after, "1.5");
  EXPECT_EQ(o.keptCopy, dir / "Setup/Setup_vor_Anpassung_20270103-150000.txt");
  EXPECT_EQ(dir.read("Setup/Setup_vor_Anpassung_20270103-150000.txt"), before);
  EXPECT_NE(dir.read("Setup/Setup.txt").find("Taktungstemperatur;1.5\r\n"), std::string::npos);
  // No temporary file is left.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "Setup")) ++files;
  // Setup.txt, Standard_Setup.txt and the kept copy; a temporary file left behind would make four.
  EXPECT_EQ(files, 3);
}

TEST(SetupFile, NothingIsWrittenWhileABrewRuns) {
  fakes::TempDir dir;
  testing::copyShippedProgramFolder(dir.path());
  // The journal has to exist before the call. The band change below is the one that goes through
  // in the test above, so here the journal is what stops it.
  dir.write("Setup/Brauvorgang_Journal.txt", "1\r\n");
  const std::string before = dir.read("Setup/Setup.txt");
  HeaterSettings s = shippedSettings();
  s.bandK = 1.5;
  const ApplyOutcome o = applyToSetupFile(dir.path(), s, "x");
  EXPECT_NE(o.problem.find("läuft ein Brauvorgang"), std::string::npos) << o.problem;
  EXPECT_EQ(dir.read("Setup/Setup.txt"), before);
  // The refusal has to come before the copy is made, not just before Setup.txt is replaced.
  EXPECT_FALSE(fs::exists(dir / "Setup/Setup_vor_Anpassung_x.txt"));
}

}  // namespace
}  // namespace treberon::tune
