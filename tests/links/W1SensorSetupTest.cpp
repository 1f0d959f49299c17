// The DS18B20 of Externe_Sensorsoftware.bat on the page "Basisparameter":
// the kernel's 1-Wire folder faked with 28-…/w1_slave files, the scans
// answered when the test says so.
#include <filesystem>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "core/FileIo.h"
#include "links/W1SensorSetup.h"
#include "links/W1Sensors.h"

namespace treberon {
namespace {

// A complete reading: nine bytes with the CRC verdict on the first line, the same bytes with t= in
// thousandths of a degree on the second, so 23125 is 23.125 °C. The truncated cases below cut this
// very text by position, so a change to its layout moves their cuts.
const std::string kGood = "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23125\n";
// Only the number after t= changes here; the hex bytes stay those of 23.125 °C. The cases built
// with it therefore also show that the value comes from the t= text and is not computed from the
// bytes.
std::string reading(const std::string& t) {
  return "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=" + t + "\n";
}

// Runs one text after another through parseW1Slave. An empty milliC in a case means that the text
// has to be refused with a reason.
TEST(W1Slave, TheScriptsRefusalsHoldHereToo) {
  struct Case {
    const char* name;
    std::string content;
    std::optional<int> milliC;
  };
  const Case cases[] = {
      {"good reading", kGood, 23125},
      {"below zero", "5e ff 4b 46 7f ff 02 10 d8 : crc=d8 YES\n5e ff 4b 46 7f ff 02 10 d8 t=-10125\n", -10125},
      {"upper end", reading("125000"), 125000},
      {"lower end", reading("-55000"), -55000},
      {"power-on value", reading("85000"), 85000},
      {"all-zero scratchpad", "00 00 00 00 00 00 00 00 00 : crc=00 YES\n00 00 00 00 00 00 00 00 00 t=0\n", {}},
      {"crc NO", "72 01 4b 46 7f ff 0e 10 57 : crc=00 NO\n72 01 4b 46 7f ff 0e 10 57 t=23125\n", {}},
      {"t=-127000", reading("-127000"), {}},
      {"just above", reading("125062"), {}},
      {"just below", reading("-55062"), {}},
      {"no value", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57\n", {}},
      {"truncated after line 1", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n", {}},
      {"truncated in line 2", kGood.substr(0, kGood.find("t=") - 4), {}},
      {"truncated in the number", kGood.substr(0, kGood.size() - 4), {}},
      {"truncated in line 1", kGood.substr(0, 20), {}},
      {"empty", "", {}},
      {"no bytes", "zz 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23125\n", {}},
  };
  for (const Case& c : cases) {
    const W1Value value = parseW1Slave(c.content);
    EXPECT_EQ(value.milliC, c.milliC) << c.name;
    // A value and a refusal exclude each other: exactly one of the two is present, so a caller may
    // test either.
    EXPECT_EQ(value.refusal.empty(), c.milliC.has_value()) << c.name << ": " << value.refusal;
  }
  // The wording is pinned as well as the refusal itself, because the page shows the reason to the
  // user after "Fehler: ".
  EXPECT_EQ(parseW1Slave(reading("130000")).refusal, "Wert außerhalb -55 bis 125 °C");
  EXPECT_EQ(parseW1Slave("00 00 00 00 00 00 00 00 00 : crc=00 YES\n00 00 00 00 00 00 00 00 00 t=0\n").refusal,
            "nur Nullen gelesen (Datenleitung kurzgeschlossen?)");
}

// Builds a folder with five entries, of which three begin with 28-, and reads it directly, without
// the form.
TEST(W1Slave, TheFolderListsItsDS18B20ByName) {
  fakes::TempDir dir;
  dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  dir.write("w1/28-00000a1b2c3d/w1_slave", reading("-10125").replace(50, 3, "NO "));
  dir.write("w1/10-000802b4ed21/w1_slave", kGood);   // a DS18S20: not ours
  dir.write("w1/w1_bus_master1/w1_master_slaves", "");
  std::filesystem::create_directories(dir / "w1/28-0000deadbeef");  // gone while listed: no w1_slave
  const W1Scan scan = readW1Sensors(dir / "w1");
  EXPECT_TRUE(scan.folderFound);
  // The 10- device and the bus master are left out, while the sensor without a w1_slave file stays
  // in the list with a refusal. The order is that of the ids, not that of the writes above:
  // 28-0316a2795dff was written first and comes last.
  ASSERT_EQ(scan.sensors.size(), 3U);
  EXPECT_EQ(scan.sensors[0].id, "28-00000a1b2c3d");
  EXPECT_EQ(scan.sensors[1].id, "28-0000deadbeef");
  EXPECT_EQ(scan.sensors[1].value.refusal, "nicht lesbar");
  EXPECT_EQ(scan.sensors[2].id, "28-0316a2795dff");
  EXPECT_EQ(scan.sensors[2].value.milliC, 23125);
  // A missing folder is told apart from a folder without sensors by this flag.
  EXPECT_FALSE(readW1Sensors(dir / "none").folderFound);
  EXPECT_TRUE(isW1SensorId("28-0316a2795dff"));
  // The prefix 28- alone is not enough: an empty rest, another family code, a slash, dots or a
  // blank each spoil the id.
  for (const char* bad : {"", "28-", "10-000802b4ed21", "28-../../etc", "28-a b", "28-0316a2795dff/x"}) {
    EXPECT_FALSE(isW1SensorId(bad)) << bad;
  }
}

// Works the sensor group through the form's own controls. A search only queues a request in
// fx.w1.requests; the folder is read when the test calls answer(), so the page can be examined
// between question and answer.
class W1SensorSetupTest : public LinkTest {
 protected:
  W1SensorSetup& w1() { return fx.program->links().w1; }
  ComboBox& list(const char* name) { return f().get<ComboBox>(name); }
  std::string state() { return f().get<Label>("LabelW1State").caption(); }
  std::string settingsFile() { return fileio::readAll(fx.dir / "Setup/DS18B20.txt").value_or("(none)"); }
  void search() { f().get<Button>("ButtonW1Search").click(); }
};

TEST_F(W1SensorSetupTest, TheStartupListsTheSensorsWithTheirReading) {
  // The startup has already asked by now. These files still count, because the folder is read only
  // when the answer is given.
  fx.dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  fx.dir.write("w1/28-00000a1b2c3d/w1_slave", reading("-10125"));
  // Asked at the startup, answered later: the page does not wait for the bus.
  ASSERT_EQ(fx.w1.requests.size(), 1U);
  EXPECT_EQ(fx.w1.requests[0].folder, fx.dir / "w1");
  EXPECT_EQ(state(), W1SensorSetup::kSearching);
  EXPECT_EQ(fx.w1.answer(), 1U);
  // The entry for the first sensor found heads the list, then the sensors follow by id. Readings
  // are cut to one decimal: 23125 becomes 23.1 and -10125 becomes -10.1.
  EXPECT_EQ(list("ComboBoxW1Sensor").items(),
            (std::vector<std::string>{"erster gefundener", "28-00000a1b2c3d  -10.1 °C", "28-0316a2795dff  23.1 °C"}));
  // Nothing has been chosen yet, so the selection rests on the first entry even though sensors
  // were found.
  EXPECT_EQ(list("ComboBoxW1Sensor").itemIndex(), 0);
  EXPECT_EQ(state(), "2 DS18B20 gefunden, gelesen um 04:05:06.\n" + std::string(W1SensorSetup::kLogNamed));
  EXPECT_EQ(f().get<Label>("LabelW1State").hint(), "Gesucht in " + (fx.dir / "w1").string());
  // The group stands where the Digitemp box does, with the source "Textdatei".
  EXPECT_TRUE(f().get<GroupBox>("GroupBoxW1").visible());
  choose("ComboBox39", "DIGITEMP");
  EXPECT_FALSE(f().get<GroupBox>("GroupBoxW1").visible());
  choose("ComboBox39", "Textdatei");
  EXPECT_TRUE(f().get<GroupBox>("GroupBoxW1").visible());
}

TEST_F(W1SensorSetupTest, NoSensorSaysWhatToCheck) {
  fx.w1.answer();  // no w1 folder at all
  EXPECT_EQ(state(), W1SensorSetup::kNoneFound);
  // Comparing with kNoneFound alone would accept any wording. These three searches hold the advice
  // itself in place: the driver, the line for the boot configuration and the resistor.
  EXPECT_NE(state().find("w1-gpio"), std::string::npos);
  EXPECT_NE(state().find("dtoverlay=w1-gpio in /boot/config.txt"), std::string::npos);
  EXPECT_NE(state().find("4,7-kΩ"), std::string::npos);
  EXPECT_EQ(list("ComboBoxW1Sensor").items(), std::vector<std::string>{"erster gefundener"});
  // A bus without sensors says the same; the next search finds one plugged in since.
  std::filesystem::create_directories(fx.dir / "w1/w1_bus_master1");
  // The startup's request is used up by the first answer, so each further look at the folder needs
  // a search of its own.
  search();
  fx.w1.answer();
  EXPECT_EQ(state(), W1SensorSetup::kNoneFound);
  fx.dir.write("w1/28-0316a2795dff/w1_slave", "00 00 00 00 00 00 00 00 00 : crc=00 YES\n00 00 00 00 00 00 00 00 00 t=0\n");
  search();
  EXPECT_EQ(state(), W1SensorSetup::kSearching);
  fx.w1.answer();
  // A refused reading does not hide the sensor: it stays selectable, with "Fehler" where the
  // temperature would stand, and the reason goes to the state text.
  EXPECT_EQ(list("ComboBoxW1Sensor").items()[1], "28-0316a2795dff  Fehler");
  EXPECT_NE(state().find("\nFehler: nur Nullen gelesen (Datenleitung kurzgeschlossen?)\n"), std::string::npos)
      << state();
}

TEST_F(W1SensorSetupTest, TheChoiceIsKeptInAFileOfItsOwnAndReachesTheScript) {
  fx.dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  fx.dir.write("w1/28-00000a1b2c3d/w1_slave", kGood);
  fx.w1.answer();
  // Taken before the first choice, so that the comparison below covers all three of them.
  const std::string setupBefore = fx.program->settings().setupFileText();
  // The entry carries the reading, so it exists under this text only after the answer. What is
  // stored is the bare id.
  choose("ComboBoxW1Sensor", "28-0316a2795dff  23.1 °C");
  choose("ComboBoxW1Interval", "2 s");
  choose("ComboBoxW1Offset", "-0.3");
  // The choices end up together in one file of four lines. The interval loses its unit, and the
  // folder stays empty as long as the file names none of its own.
  EXPECT_EQ(settingsFile(),
            "DS18B20-Sensor;28-0316a2795dff\r\nDS18B20-Messtakt in Sekunden;2\r\n"
            "DS18B20-Korrektur in Grad;-0.3\r\n1-Wire-Ordner;\r\n");
  // The SetupFile keeps its 112 lines as they were.
  EXPECT_EQ(fx.program->settings().setupFileText(), setupBefore);
  // Button28 starts the sensor script, and the choices reach it as environment variables of that
  // start.
  f().get<Button>("Button28").click();
  const auto& start = fx.processes.starts.back();
  EXPECT_EQ(start.variable("TREBERON_W1_SENSOR"), "28-0316a2795dff");
  EXPECT_EQ(start.variable("TREBERON_SENSOR_INTERVAL"), "2");
  EXPECT_EQ(start.variable("TREBERON_SENSOR_OFFSET"), "-0.3");
  EXPECT_FALSE(start.variable("TREBERON_W1_DEVICES"));  // the program's own environment holds
  // The other batch files are no DS18B20 loop.
  f().get<Button>("Button26").click();
  // The variable is absent here, not merely empty.
  EXPECT_FALSE(fx.processes.starts.back().variable("TREBERON_SENSOR_INTERVAL"));

  // The next start of the program shows the choice before any scan, and keeps it.
  fx.restart();
  // FormCreate loads the saved choice and asks for a new scan. That scan is still unanswered in
  // the checks that follow, so the entry shows the id without a reading.
  fx.program->FormCreate();
  EXPECT_EQ(list("ComboBoxW1Sensor").text(), "28-0316a2795dff");
  EXPECT_EQ(list("ComboBoxW1Interval").text(), "2 s");
  EXPECT_EQ(list("ComboBoxW1Offset").text(), "-0.3");
  EXPECT_EQ(w1().sensorId(), "28-0316a2795dff");
  // The offset is held as whole tenths of a degree: -0.3 is -3.
  EXPECT_EQ(w1().offsetTenths(), -3);
  // Unplugged, it stays chosen.
  std::filesystem::remove_all(fx.dir / "w1/28-0316a2795dff");
  fx.w1.answer();
  // The saved id wins over the result of the scan: it is added to the list and marked as not
  // found, so a loose cable does not lose the choice.
  EXPECT_EQ(list("ComboBoxW1Sensor").text(), "28-0316a2795dff  nicht gefunden");
  EXPECT_NE(state().find("28-0316a2795dff ist nicht angeschlossen."), std::string::npos) << state();
  choose("ComboBoxW1Sensor", "erster gefundener");
  f().get<Button>("Button28").click();
  // "erster gefundener" is handed on as a missing variable, which leaves the script to pick the
  // sensor.
  EXPECT_FALSE(fx.processes.starts.back().variable("TREBERON_W1_SENSOR"));
}

// Follows the list of starts: a change replaces the sensor script while it runs, and has no such
// effect before its start or while another loop runs.
TEST_F(W1SensorSetupTest, AChangeRestartsTheRunningScript) {
  // Without this a started process would not count as running, and there would be nothing to
  // restart.
  fx.processes.keepRunning = true;
  fx.dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  fx.w1.answer();
  // Not started: a change starts nothing.
  choose("ComboBoxW1Interval", "10 s");
  EXPECT_TRUE(fx.processes.starts.empty());
  f().get<Button>("Button28").click();
  choose("ComboBoxW1Offset", "0.5");
  ASSERT_EQ(fx.processes.starts.size(), 2U);
  EXPECT_EQ(fx.processes.starts[1].variable("TREBERON_SENSOR_OFFSET"), "0.5");
  // The interval chosen before the first start is carried along, although only the offset caused
  // this restart.
  EXPECT_EQ(fx.processes.starts[1].variable("TREBERON_SENSOR_INTERVAL"), "10");
  // Only the second id is left, so the first process was ended and two loops do not run side by
  // side.
  EXPECT_EQ(fx.processes.runningIds(), std::vector<ProcessStarter::Id>{fx.processes.starts[1].id});
  // Another loop is left alone.
  f().get<Button>("Button26").click();
  choose("ComboBoxW1Offset", "0.0");
  // Button26 made the third start; a restart by the offset would have made a fourth.
  EXPECT_EQ(fx.processes.starts.size(), 3U);
}

TEST_F(W1SensorSetupTest, AnOddFileGivesTheDefaults) {
  // Three values are unusable: an id with slashes, an interval of 0 and an offset of 9.9. The
  // folder line is good and must survive them, even though it ends in a bare \n.
  fx.dir.write("Setup/DS18B20.txt",
               "DS18B20-Sensor;../../etc\r\nDS18B20-Messtakt in Sekunden;0\r\nDS18B20-Korrektur in Grad;9.9\r\n"
               "1-Wire-Ordner;" + (fx.dir / "bus").string() + "\n");
  // Drops the request of the first startup, so that the one counted below belongs to the new
  // program.
  fx.w1.requests.clear();
  fx.restart();
  fx.program->FormCreate();
  EXPECT_EQ(w1().sensorId(), "");
  EXPECT_EQ(w1().intervalS(), W1SensorSetup::kDefaultIntervalS);
  EXPECT_EQ(w1().offsetTenths(), 0);
  EXPECT_EQ(list("ComboBoxW1Interval").text(), "5 s");
  EXPECT_EQ(list("ComboBoxW1Offset").text(), "0.0");
  // The folder of the file is searched and handed on.
  ASSERT_EQ(fx.w1.requests.size(), 1U);
  EXPECT_EQ(fx.w1.requests[0].folder, fx.dir / "bus");
  f().get<Button>("Button28").click();
  // The variable is set only now that the file names a folder; with the default folder it was
  // absent.
  EXPECT_EQ(fx.processes.starts.back().variable("TREBERON_W1_DEVICES"), (fx.dir / "bus").string());
  // The middle value is the delicate one: -3 / 10 is 0 in integers and loses its sign, yet the
  // text must read -0.3.
  EXPECT_EQ(W1SensorSetup::offsetText(-50), "-5.0");
  EXPECT_EQ(W1SensorSetup::offsetText(-3), "-0.3");
  EXPECT_EQ(W1SensorSetup::offsetText(15), "1.5");
}

TEST_F(W1SensorSetupTest, AnAnswerAfterTheProgramIsGoneOrForAnOlderSearchIsDropped) {
  fx.dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  search();
  // One request comes from the startup, the other from the click.
  ASSERT_EQ(fx.w1.requests.size(), 2U);
  // The older answer comes last: the newer one stands.
  auto older = std::move(fx.w1.requests[0]);
  // The older request was moved out above. Its empty shell has to leave the queue, or answer()
  // would try to serve it too.
  fx.w1.requests.erase(fx.w1.requests.begin());
  fx.w1.answer();
  EXPECT_EQ(list("ComboBoxW1Sensor").items().size(), 2U);
  // With the folder gone, the late answer carries no sensor. If it were accepted, the list would
  // shrink from two entries to one, which is how the check below would notice.
  std::filesystem::remove_all(fx.dir / "w1");
  older.done(readW1Sensors(older.folder));
  EXPECT_EQ(list("ComboBoxW1Sensor").items().size(), 2U);
  search();
  // The program goes away with a search still open. The answer is delivered all the same, so the
  // callback must not touch the form that no longer exists.
  fx.program.reset();
  EXPECT_EQ(fx.w1.answer(), 1U);  // into nothing
  fx.restart();
}

}  // namespace
}  // namespace treberon
