// The temperature source at its edges: the entries of ComboBox39 and the
// setup file's line "Temperaturmessung" carry its texts, the program works
// on the enum.
#include <gtest/gtest.h>

#include "core/FileIo.h"
#include "core/TemperatureSource.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

// Counts from 1, while the split lines are indexed from 0: load() and savedLine() subtract 1 and
// use lines[76]. A line added or removed above it in the setup file moves this number.
constexpr int kSourceLine = 77;

// Entry i of the list must stand for sources[i], and its text must lead to the source and back
// again. A reordered list or a text changed on one side only fails here.
TEST(TemperatureSourceText, EachEntryOfTheListIsTheTextOfOneSource) {
  fakes::ProgramFixture fx;
  ComboBox& list = fx.form1().get<ComboBox>("ComboBox39");
  const TemperatureSourceChoice choice(fx.form1());
  const TemperatureSource sources[] = {TemperatureSource::TextFile, TemperatureSource::Digitemp,
                                       TemperatureSource::Arduino};
  ASSERT_EQ(list.items().size(), std::size(sources));
  for (std::size_t i = 0; i < list.items().size(); ++i) {
    SCOPED_TRACE(list.items()[i]);
    list.select(static_cast<int>(i));
    EXPECT_EQ(choice.source(), sources[i]);
    EXPECT_EQ(temperatureSourceText(choice.source()), list.items()[i]);
    EXPECT_EQ(temperatureSourceNamed(list.items()[i]), sources[i]);
  }
  // Index -1 clears the selection. The same choice object is asked again after each selection, so
  // source() has to follow the list as it is now, not as it was when choice was built.
  list.setItemIndex(-1);
  EXPECT_EQ(choice.source(), TemperatureSource::None) << "no entry chosen";
  EXPECT_EQ(temperatureSourceText(TemperatureSource::None), "");
  // The name must match exactly: lower case in "arduino" and the trailing blank in "Textdatei "
  // both give None. Loading a setup file is more lenient, as the "digitemp" case below shows.
  for (const char* other : {"", "arduino", "Textdatei ", "USB"}) {
    EXPECT_EQ(temperatureSourceNamed(other), TemperatureSource::None) << '"' << other << '"';
  }
}

class SourceLine : public ::testing::Test {
 protected:
  void SetUp() override { fx.program->FormCreate(); }
  Settings& settings() { return fx.program->settings(); }
  // Starts from the program's current settings and replaces one line, so the other lines load back
  // with the values they already had. The text is converted because the file's bytes are
  // Windows-1252.
  void load(const std::string& line) {
    auto lines = text::splitLines(settings().setupFileBytes());
    lines[kSourceLine - 1] = text::toWindows1252(line);
    fx.dir.write("Setup/Setup.txt", text::joinCrLf(lines));
    settings().LoadSettings(fx.dir / "Setup/Setup.txt");
  }
  // Saves first, so the result is what the program would write now. If the file can't be read, the
  // text is empty and at() throws, which fails the test.
  std::string savedLine() {
    settings().SaveSettings();
    const auto lines = text::splitLines(fileio::readAll(settings().setupFilePath()).value_or(""));
    return text::fromWindows1252(lines.at(kSourceLine - 1));
  }
  fakes::ProgramFixture fx;
};

TEST_F(SourceLine, TheLineChoosesTheSourceAndIsWrittenBackAsItsText) {
  struct Case { const char* line; const char* shown; TemperatureSource source; const char* saved; bool readsFile; };
  const Case cases[] = {
      {"Temperaturmessung;ARDUINO", "ARDUINO", TemperatureSource::Arduino, "Temperaturmessung;ARDUINO", false},
      {"Temperaturmessung;digitemp", "DIGITEMP", TemperatureSource::Digitemp, "Temperaturmessung;DIGITEMP", true},
      {"Temperaturmessung;Textdatei", "Textdatei", TemperatureSource::TextFile, "Temperaturmessung;Textdatei", true},
      // A text outside the list, or none, chooses no entry; the temperature
      // still comes from the file, and the line is written back empty.
      {"Temperaturmessung;USB", "", TemperatureSource::None, "Temperaturmessung;", true},
      {"Temperaturmessung;", "", TemperatureSource::None, "Temperaturmessung;", true},
      {"Temperaturmessung;ARDUINO", "ARDUINO", TemperatureSource::Arduino, "Temperaturmessung;ARDUINO", false},
  };
  // The cases run in order on one program. ARDUINO comes again at the end to show that a source
  // can be chosen after the line had left none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    load(c.line);
    EXPECT_EQ(fx.form1().get<ComboBox>("ComboBox39").text(), c.shown);
    EXPECT_EQ(fx.program->temperature().source(), c.source);
    EXPECT_EQ(savedLine(), c.saved);
    // File and Arduino offer different temperatures in every case, 33.3 and 44.4, so ActualTemp
    // tells which one the tick used. The case's line adds its own semicolon, so the temperature is
    // the last field, not the third.
    fx.writeTemperatureFile("01.01.24 10:00:00;" + std::string(c.line) + ";33.3\r\n");
    fx.state().ArduinoTempText = "44.4";
    ++fx.state().ArduinoReadings;
    fx.program->TemperatureTick();
    EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), c.readsFile ? 33.3 : 44.4);
    // Only the two file sources show their own settings group.
    EXPECT_EQ(fx.form1().get<Control>("GroupBox20").visible(), c.source == TemperatureSource::TextFile);
    EXPECT_EQ(fx.form1().get<Control>("GroupBox21").visible(), c.source == TemperatureSource::Digitemp);
  }
}

}  // namespace
}  // namespace treberon
