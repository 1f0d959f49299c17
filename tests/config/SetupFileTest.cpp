/*
 * Checks how the settings travel between their text file and the controls, shared state, relay
 * settings and password store. The first tests take line parsing, the space code and the line
 * table alone; the others run a whole program on a temp folder, mostly by replacing lines, loading
 * the file and reading back what a save writes. The file holds Windows-1252 while the strings here
 * are UTF-8, so the helpers convert between them. Where the periodic save is under test,
 * FormCreate comes first and the fake scheduler then moves time on.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "config/SetupFileFormat.h"
#include "config/SetupLines.h"
#include "core/FileIo.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

// A line without any field gives nullopt, while a key with nothing after its semicolon gives an
// empty text. The relay flags depend on that difference. Quoted semicolons do not split, and a
// doubled quote inside quotes stands for one.
TEST(LastField, TakesTheLastFieldWhateverTheKeyHolds) {
  struct Case { const char* line; std::optional<std::string> value; };
  const Case cases[] = {
      {"LPT-Port;888", "888"},
      {"LPT-Port;", ""},
      {"", std::nullopt},
      {"   \t", std::nullopt},
      {"Steuerung über \"USB\";", ""},
      {"Steuerung über \"USB\";0", "0"},
      {"USB-Karten-Typ \"Denkovi\", \"KMTronic\", \"IOWarrior\" oder \"SainSmart\";SainSmart", "SainSmart"},
      {"Schlüssel;\"mit;Semikolon\"", "mit;Semikolon"},
      {"Schlüssel;\"a\"\"b\"", "a\"b"},
      {"Batch;C:\\Mein€€€Ordner\\an.bat", "C:\\Mein€€€Ordner\\an.bat"},
      {"Wert; ", "Wert"},  // a semicolon followed only by blanks adds no field
  };
  for (const auto& c : cases) EXPECT_EQ(setup::LastField(c.line), c.value) << c.line;
}

TEST(SpaceCode, TravelsBothWays) {
  // Each blank becomes three euro signs, so the blanks on both sides of the slash give six in
  // total.
  EXPECT_EQ(setup::encodeSpaces("LAN / WLAN"), "LAN€€€/€€€WLAN");
  EXPECT_EQ(setup::decodeSpaces("C:\\Mein€€€Ordner\\an.bat"), "C:\\Mein Ordner\\an.bat");
  // The euro sign is the single byte 80 in Windows-1252. The literal is split before the b because
  // a hex escape would otherwise take the b as a further digit.
  EXPECT_EQ(text::toWindows1252(setup::encodeSpaces("a b")), "a\x80\x80\x80" "b");
}

TEST(SetupLines, The112LinesAreInTheirPlaces) {
  EXPECT_EQ(setup::kLines[0].key, "Installationsverzeichnis;");
  EXPECT_EQ(setup::kLines[40].key, "Temperatur-Textdatei;");
  EXPECT_EQ(setup::kLines[64].control, "Edit95");
  EXPECT_EQ(setup::kLines[100].key, setup::kLines[101].key) << "line 102 repeats the key of line 101";
  EXPECT_EQ(setup::kLines[111].key, "Fensterfarbe;");
  EXPECT_TRUE(setup::kLines[111].spacesCoded);
}

class SetupFile : public ::testing::Test {
 protected:
  // A SetupFile as the program writes it, with some lines replaced.
  std::string fileWith(const std::map<int, std::string>& replaced) {
    // Lines that are not replaced are what setupFileBytes returns at the time of the call, so an
    // earlier load or change in the same test can show up in them.
    auto lines = text::splitLines(settings().setupFileBytes());
    // The lines are already Windows-1252 bytes, so the replacement has to be converted too.
    // Numbers start at 1 and must exist, since the index is not checked.
    for (const auto& [number, line] : replaced) lines[static_cast<std::size_t>(number - 1)] = text::toWindows1252(line);
    return text::joinCrLf(lines);
  }
  void load(const std::string& bytes) {
    fx.dir.write("Setup/Setup.txt", bytes);
    // The path is given outright, so the temp folder's file is read even after a test has
    // redirected the program folder.
    settings().LoadSettings(fx.dir / "Setup/Setup.txt");
  }
  // Saves first and so changes the file and the working copies; lineOnDisk is the one for looking
  // without a save. A line that is not there makes at() throw.
  std::string savedLine(int number) {
    settings().SaveSettings();
    const auto lines = text::splitLines(savedFile());
    return text::fromWindows1252(lines.at(static_cast<std::size_t>(number - 1)));
  }
  // A file that cannot be read counts as empty text.
  std::string savedFile() { return fileio::readAll(settings().setupFilePath()).value_or(""); }
  // Line `number` of the SetupFile on disk, as the last save left it.
  std::string lineOnDisk(int number) {
    const auto lines = text::splitLines(savedFile());
    return lines.size() < static_cast<std::size_t>(number) ? std::string()
                                                         : text::fromWindows1252(lines[static_cast<std::size_t>(number - 1)]);
  }
  Settings& settings() { return fx.program->settings(); }
  Form& f() { return fx.form1(); }
  bool checked(const char* name) { return f().get<CheckBox>(name).checked(); }

  fakes::ProgramFixture fx;
};

TEST_F(SetupFile, FlagsReadOnlyOneAsOnButRelayFlagsAnythingButZero) {
  struct Case { int line; std::string text; const char* box; bool on; };
  const std::vector<Case> cases = {
      {57, "Log-Datei schreiben;yes", "CheckBox32", false},
      {57, "Log-Datei schreiben;1", "CheckBox32", true},
      {57, "", "CheckBox32", false},
      {6, "Steuerung über \"Arduino\";", "Arduino", true},
      {6, "Steuerung über \"Arduino\";0", "Arduino", false},
      {6, "Steuerung über \"Arduino\";ja", "Arduino", true},
      {6, "", "Arduino", false},
  };
  for (const auto& c : cases) {
    // The cases share one program, and the expected state flips from case to case within each box,
    // so a load that leaves the box alone fails.
    load(fileWith({{c.line, c.text}}));
    EXPECT_EQ(checked(c.box), c.on) << c.text;
  }
}

TEST_F(SetupFile, SpaceCodedTextsAreShownWithBlanksAndWrittenCodedAgain) {
  load(fileWith({{41, "Temperatur-Textdatei;mein€€€log.txt"}}));
  EXPECT_EQ(f().get<Edit>("Edit62").text(), "mein log.txt");
  EXPECT_EQ(savedLine(41), "Temperatur-Textdatei;mein€€€log.txt");
  EXPECT_EQ(fx.state().TemperatureFileName, "mein log.txt") << "the save refreshed the working copy";
  EXPECT_EQ(savedLine(79), "Arduino-Port-Typ;LAN€€€/€€€WLAN");
}

TEST_F(SetupFile, ListsSelectTheirEntryWithoutRegardToCase) {
  load(fileWith({{49, "Rastzeiteinheit;stunden"}, {112, "Fensterfarbe;lila"}, {82, "Arduino-UDP-Port-OUT;4711"}}));
  EXPECT_EQ(f().get<ComboBox>("ComboBox30").text(), "Stunden");
  EXPECT_EQ(f().get<ComboBox>("ComboBox54").itemIndex(), -1) << "no entry matches";
  // With no entry selected the save writes an empty value, so the unknown word is not kept.
  EXPECT_EQ(savedLine(112), "Fensterfarbe;");
  EXPECT_EQ(f().get<ComboBox>("ComboBox36").text(), "4711") << "an editable list keeps a port of one's own";
  EXPECT_EQ(savedLine(82), "Arduino-UDP-Port-OUT;4711");
}

TEST_F(SetupFile, RoleAndStartModeLines) {
  std::vector<std::string> modesGiven;
  // The link has to be set before the load, which calls it. It holds a reference to the list
  // above, and the loads in the loop below go on adding to it.
  settings().setLinks({.setAllRestStartModes = [&](const std::string& m) { modesGiven.push_back(m); }});
  load(fileWith({{46, "Relais4;Pumpe"}, {48, "Rastbegin temperaturabhängig;2"}}));
  EXPECT_EQ(fx.state().Relais4Role, "Pumpe");
  EXPECT_EQ(f().get<ComboBox>("ComboBox28").text(), "Heizung, Rührwerk, Pumpe, Alarm");
  EXPECT_EQ(f().get<ComboBox>("ComboBox31").text(), "Bei Rasttemperaturunterschreitung");
  EXPECT_EQ(modesGiven, std::vector<std::string>{"Bei Rasttemperaturunterschreitung"});
  EXPECT_EQ(savedLine(46), "Relais4;Pumpe");

  // The number saved may differ from the one loaded: "5" selects the independent mode and comes
  // back as "0", while "abc" selects the exceeding mode and comes back as "1".
  struct Case { const char* value; const char* mode; const char* saved; };
  for (const Case c : {Case{"5", "Temperaturunabhängig", "0"}, Case{"abc", "Bei Rasttemperaturüberschreitung", "1"},
                       Case{"1", "Bei Rasttemperaturüberschreitung", "1"}, Case{"0", "Temperaturunabhängig", "0"}}) {
    load(fileWith({{48, std::string("Rastbegin temperaturabhängig;") + c.value}}));
    EXPECT_EQ(f().get<ComboBox>("ComboBox31").text(), c.mode) << c.value;
    EXPECT_EQ(savedLine(48), std::string("Rastbegin temperaturabhängig;") + c.saved) << c.value;
  }
}

TEST_F(SetupFile, OfExclusiveBoxesTheLaterLineWins) {
  // Both lines of each pair ask for a tick. The lines are applied from top to bottom, so 43 beats
  // 42 and 59 beats 58.
  load(fileWith({{42, "Autostart Digitemp.bat;1"}, {43, "Autostart Digitemp_variabel.bat;1"},
                 {58, "Rührwerk mit Heizung koppeln;1"}, {59, "Rührwerk bei Heizung durchgehend AN;1"}}));
  EXPECT_FALSE(checked("CheckBox38"));
  EXPECT_TRUE(checked("CheckBox39"));
  EXPECT_FALSE(checked("CheckBox40"));
  EXPECT_FALSE(checked("CheckBox42"));
  EXPECT_TRUE(checked("CheckBox43"));
}

TEST_F(SetupFile, NumberLinesThatAreNoNumbersSetOnlyTheirWorkingCopy) {
  auto& hysteresis = f().get<ComboBox>("ComboBox26");
  // A value other than the fallback of 0.5 shows that the load leaves the control alone instead of
  // writing the fallback into it.
  hysteresis.setText("1.5");
  load(fileWith({{39, "Schalthysterese Heizung;abc"}, {27, "Taktungstemperatur;3.5"}, {7, "LPT-Port;abc"}}));
  EXPECT_DOUBLE_EQ(settings().workingCopies().SchalthystereseHeizung, 0.5);
  EXPECT_EQ(hysteresis.text(), "1.5") << "the control keeps what it shows";
  EXPECT_DOUBLE_EQ(settings().workingCopies().Taktungstemperatur, 3.5);
  EXPECT_EQ(f().get<ComboBox>("ComboBox13").text(), "3.5");
  // "abc" is no port number, so the relay settings end up with 888.
  EXPECT_EQ(fx.program->relays().settings().LptPortAddress, 888);
  // A save copies the other way, from the control to the working copy, which turns the 0.5 from
  // the load into 1.5.
  settings().SaveSettings();
  EXPECT_DOUBLE_EQ(settings().workingCopies().SchalthystereseHeizung, 1.5) << "the save copies the controls";
}

TEST_F(SetupFile, RelayLinesReachTheRelayChannelsWorkingCopies) {
  const RelaySettings& relay = fx.program->relays().settings();
  load(fileWith({{15, "USB-Heizung;Code"}, {7, "LPT-Port;632"}, {19, "Batch-Heizung-Ein;/srv/an€€€aus.sh"}}));
  EXPECT_EQ(f().get<ComboBox>("ComboBox3").text(), "Code");
  // The entry "Code" is no number itself; the working copy receives the channel number that
  // belongs to it.
  EXPECT_EQ(relay.UsbRelayHeizung, 19);
  EXPECT_EQ(f().get<ComboBox>("ComboBox8").text(), "632");
  EXPECT_EQ(relay.LptPortAddress, 632);
  // The coded blanks are already decoded when the path reaches the relay settings.
  EXPECT_EQ(relay.BatchHeizungEin, "/srv/an aus.sh");
  auto lines = text::splitLines(fileWith({}));
  lines[15] = "";  // line 16 without any field: only the working copy falls back
  load(text::joinCrLf(lines));
  EXPECT_EQ(relay.UsbRelayRuehrwerk, 2);
}

TEST_F(SetupFile, TheInstallFolderLineRedirectsTheProgramFolder) {
  load(fileWith({{1, "Installationsverzeichnis;Standard"}}));
  EXPECT_EQ(fx.state().ProgramDir, fx.dir.dir());
  load(fileWith({{1, "Installationsverzeichnis;/srv/brauen"}}));
  // The folder gets a closing slash, because file paths are built by appending to it. The setup
  // file's own path moves along, so a save at this point would leave the temp folder; this test
  // therefore only loads.
  EXPECT_EQ(fx.state().ProgramDir, "/srv/brauen/");
  EXPECT_EQ(settings().setupFilePath(), std::filesystem::path("/srv/brauen/Setup/Setup.txt"));
  load(fileWith({{1, "Installationsverzeichnis;D:\\Brauen\\"}}));
  // Backslashes are turned into slashes, and the slash at the end is not doubled.
  EXPECT_EQ(fx.state().ProgramDir, "D:/Brauen/");
  load(fileWith({{1, "Installationsverzeichnis;standard"}}));
  EXPECT_EQ(fx.state().ProgramDir, "standard/") << "only the exact word keeps the folder";
}

TEST_F(SetupFile, WindowScaleAndColour) {
  struct Case { const char* value; double scale; bool message; };
  // 0.6 and 1.6 are accepted, 1.61 is just too large, and a decimal comma is no number. A refused
  // value gives one message and puts both the field and the scale back to 1.0.
  for (const Case c : {Case{"1.6", 1.6, false}, Case{"0.6", 0.6, false}, Case{"1.61", 1.0, true},
                       Case{"abc", 1.0, true}, Case{"1,2", 1.0, true}}) {
    // The fake window collects its notices, so without this the count would include those of
    // earlier cases.
    fx.notice.clear();
    load(fileWith({{65, std::string("Fensterskalierungsfaktor;") + c.value}}));
    EXPECT_DOUBLE_EQ(f().scale(), c.scale) << c.value;
    EXPECT_EQ(fx.notice.shown().size(), c.message ? 1u : 0u) << c.value;
    if (c.message) {
      EXPECT_EQ(fx.notice.shown()[0].message, "Unerlaubte Eingabe!");
      EXPECT_EQ(f().get<Edit>("Edit95").text(), "1.0");
    }
  }
  load(fileWith({{65, "Fensterskalierungsfaktor;1.5"}}));
  fx.notice.clear();
  fx.program->notice().information("x", 350, 250);
  // 350 times the scale of 1.5 is 525, measured from the left edge of the main window.
  EXPECT_EQ(fx.notice.shown()[0].left, fx.form1().left() + 525) << "the notice window scales with the window";

  load(fileWith({{112, "Fensterfarbe;rot"}}));
  EXPECT_TRUE(f().hasColor());
  EXPECT_EQ(f().color(), 0xFF0000u);
  load(fileWith({{112, "Fensterfarbe;grau"}}));
  // "grau" takes the window's own colour away instead of setting a grey one, so the red from the
  // load before must be gone.
  EXPECT_FALSE(f().hasColor());
}

TEST_F(SetupFile, PasswordsLiveInTheStoreNeverInTheFile) {
  load(fileWith({{96, "Password-Heizung;geheim"}}));
  settings().SaveSettings();
  EXPECT_EQ(fx.secrets.secrets["Password-Heizung"], "geheim") << "an old file's password moves to the store";
  const std::string file = savedFile();
  EXPECT_EQ(file.find("geheim"), std::string::npos);
  // The key stays with an empty value, which keeps the lines below in their places.
  EXPECT_EQ(savedLine(96), "Password-Heizung;");

  fx.secrets.writes.clear();
  settings().SaveSettings();
  settings().SaveSettings();
  EXPECT_TRUE(fx.secrets.writes.empty()) << "unchanged passwords are not written again";

  // The store is changed directly, as if an earlier run had filled it; the file's password lines
  // stay empty, so the load has to ask the store.
  fx.secrets.secrets["Password-Alarm"] = "alarm!";
  load(fileWith({}));
  if (Control* field = f().find("Edit108")) {
    EXPECT_EQ(field->text(), "alarm!");
    EXPECT_EQ(f().find("Edit106")->text(), "9371") << "no stored password: the default";
  }
}

TEST_F(SetupFile, OnlyAPasswordTheBrewerSetIsStored) {
  // A brewer without plugs keeps the defaults: nothing reaches the store,
  // so a store that falls back to a file has nothing to tell.
  load(fileWith({}));
  settings().SaveSettings();
  EXPECT_TRUE(fx.secrets.writes.empty());
  EXPECT_EQ(f().get<Edit>("Edit106").text(), "9371") << "the default stays shown";

  f().get<Edit>("Edit106").setText("neu");
  settings().SaveSettings();
  EXPECT_EQ(fx.secrets.secrets["Password-Ruehrwerk"], "neu");
  // Comparing with the default alone would skip this write and leave "neu" in the store, which
  // would then return with the next load.
  f().get<Edit>("Edit106").setText("9371");
  settings().SaveSettings();
  EXPECT_EQ(fx.secrets.secrets["Password-Ruehrwerk"], "9371") << "set back to the default by the brewer: stored too";
}

// The save builds the text again only when something it is made of
// changed: a control of a line, or a value held outside the controls.
TEST_F(SetupFile, EachKindOfChangeAfterASaveReachesTheNextSave) {
  struct Case {
    const char* what;
    int line;
    std::function<void()> change;
    std::string value;
  };
  // Each change touches a different source of the text. The start mode's 3 goes into the working
  // copy directly and is saved as it stands, whereas a load would first turn an unknown number
  // into a known mode.
  const Case cases[] = {
      {"a text field", 41, [&] { f().get<Edit>("Edit62").setText("neu.txt"); }, "neu.txt"},
      {"a check box", 2, [&] { f().get<CheckBox>("USB").setChecked(!checked("USB")); }, ""},
      {"the fourth relay's role", 46, [&] { fx.state().Relais4Role = "Pumpe"; }, "Pumpe"},
      {"the start mode's copy", 48, [&] { settings().workingCopies().DefaultRestStartMode = 3; }, "3"},
      {"a function's name in its list", 67,
       [&] {
         auto& names = f().get<ComboBox>("ZF_HA1");
         auto items = names.items();
         items.at(1) = "Rührwerk2";
         names.setItems(items);
       },
       "Rührwerk2"},
  };
  for (const auto& c : cases) {
    // Saving first brings the file up to date, so the change that follows is the only reason for
    // the next save to write.
    settings().SaveSettings();
    const std::string before = lineOnDisk(c.line);
    c.change();
    settings().SaveSettings();
    // The box is toggled from whatever state it had, so its expected digit can only be worked out
    // after the change.
    const std::string expected = c.line == 2 ? std::string(setup::kLines[1].key) + (checked("USB") ? "1" : "0")
                                             : std::string(setup::kLines[static_cast<std::size_t>(c.line - 1)].key) + c.value;
    EXPECT_NE(lineOnDisk(c.line), before) << c.what;
    EXPECT_EQ(lineOnDisk(c.line), expected) << c.what;
  }
}

TEST_F(SetupFile, AnIdleProgramWritesNothingAndADeletedFileComesBack) {
  fx.program->FormCreate();
  fx.scheduler.advance(1000);
  const auto path = fx.dir / "Setup/Setup.txt";
  ASSERT_TRUE(std::filesystem::exists(path));
  // Replacing a file by renaming gives it a new inode, and writing in place gives it a new time.
  // Comparing both shows that neither has happened.
  struct stat before {};
  ::stat(path.c_str(), &before);
  fx.scheduler.advance(10000);
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  std::filesystem::remove(path);
  // Nothing in the settings has changed, so the save has to notice the missing file itself.
  fx.scheduler.advance(1000);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(text::splitLines(savedFile()).size(), 112u);
}

TEST_F(SetupFile, BadFilesLoadWhatTheyCan) {
  // Missing: the form defaults stay.
  settings().LoadSettings(fx.dir / "Setup/fehlt.txt");
  EXPECT_EQ(f().get<ComboBox>("ComboBox30").text(), "Minuten");
  // Short: the lines present are applied.
  auto lines = text::splitLines(fileWith({{49, "Rastzeiteinheit;Stunden"}}));
  lines.resize(50);
  load(text::joinCrLf(lines));
  EXPECT_EQ(f().get<ComboBox>("ComboBox30").text(), "Stunden");
  // Garbage bytes: nothing breaks.
  std::string garbage;
  // 131 is odd, so the products run through all 256 byte values before repeating. Zero bytes, line
  // breaks and bytes that are invalid as UTF-8 therefore all occur.
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<char>((i * 131) % 256));
  load(garbage);
  // UTF-8 written by another editor keeps its umlauts.
  load(text::fromWindows1252(fileWith({{46, "Relais4;Kühlung"}})));
  EXPECT_EQ(fx.state().Relais4Role, "Kühlung");
  EXPECT_EQ(f().get<ComboBox>("ComboBox28").text(), "Heizung, Rührwerk, Kühlung, Alarm");
}

TEST_F(SetupFile, TheRoleLineKeepsAnyTextWhole) {
  struct Case { const char* text; FourthRelayRole role; };
  // Only the exact word "Kühlung" means cooling. Other texts, even the same word in lower case,
  // act as a pump but keep their own wording in the state, and the save writes them back
  // unchanged.
  const Case cases[] = {{"Kühlung", FourthRelayRole::Cooling}, {"Pumpe", FourthRelayRole::Pump},
                        {"Lüfter", FourthRelayRole::Pump}, {"kühlung", FourthRelayRole::Pump},
                        {"Kühlung-Pumpe", FourthRelayRole::Pump}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    load(fileWith({{46, std::string("Relais4;") + c.text}}));
    EXPECT_EQ(fx.state().Relais4Role, c.text);
    EXPECT_EQ(fx.state().fourthRelay(), c.role);
    EXPECT_EQ(savedLine(46), std::string("Relais4;") + c.text);
  }
}

// The USB and batch channels repeat their last write while they are ticked:
// a save sets each repeat to its tick, a load starts the ticked ones and
// stops none.
TEST_F(SetupFile, TheRelayRepeatsFollowTheTicksOfTheirChannels) {
  Timer& usb = fx.program->relays().USB_Update_Tmr();
  Timer& batch = fx.program->relays().Batch_Update_Tmr();
  struct Case { bool usb; bool batch; };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string("USB ") + (c.usb ? "ticked" : "not ticked") + ", batch " +
                 (c.batch ? "ticked" : "not ticked"));
    // Each timer starts in the opposite state, so the save has to act in both directions.
    usb.setEnabled(!c.usb);
    batch.setEnabled(!c.batch);
    f().get<CheckBox>("USB").setChecked(c.usb);
    f().get<CheckBox>("BATCH").setChecked(c.batch);
    settings().SaveSettings();
    EXPECT_EQ(usb.enabled(), c.usb) << "after a save";
    EXPECT_EQ(batch.enabled(), c.batch) << "after a save";

    // With both timers stopped, one found running afterwards was started by the load.
    usb.setEnabled(false);
    batch.setEnabled(false);
    // Without a path the load reads the program's own file, which the save above has just written
    // with the same ticks.
    settings().LoadSettings();
    EXPECT_EQ(usb.enabled(), c.usb) << "a load starts a ticked channel's repeat";
    EXPECT_EQ(batch.enabled(), c.batch) << "a load starts a ticked channel's repeat";

    // The load has to leave a running timer alone even when its channel is not ticked, as both are
    // in the last case.
    usb.setEnabled(true);
    batch.setEnabled(true);
    settings().LoadSettings();
    EXPECT_TRUE(usb.enabled()) << "a load stops no repeat";
    EXPECT_TRUE(batch.enabled()) << "a load stops no repeat";
  }
}

TEST_F(SetupFile, ACraftedFileComesBackByteForByte) {
  // Values off the defaults in every kind of line: flags, lists, spaces
  // coded, umlauts, an editable list's own text.
  const std::string crafted = fileWith({
      {3, "Steuerung über \"LPT\";1"},
      {7, "LPT-Port;632"},
      {12, "USB-Karten-Typ \"Denkovi\", \"KMTronic\", \"IOWarrior\" oder \"SainSmart\";KMTronic"},
      {19, "Batch-Heizung-Ein;/home/brauer/Mein€€€Ordner/an.sh"},
      {27, "Taktungstemperatur;3.5"},
      {46, "Relais4;Pumpe"},
      {48, "Rastbegin temperaturabhängig;2"},
      {49, "Rastzeiteinheit;Stunden"},
      {51, "Logging-Takt;1€€€Minute"},
      {63, "Temperaturkorrekturwert;-0.5"},
      {67, "Funktionsbeschreibung 1;Würze€€€kochen"},
      {82, "Arduino-UDP-Port-OUT;4711"},
      {112, "Fensterfarbe;grün"},
  });
  load(crafted);
  settings().SaveSettings();
  // Comparing the raw bytes covers the encoding, the line ends and the order of the lines as well
  // as the values.
  EXPECT_EQ(savedFile(), crafted);
}

TEST_F(SetupFile, AnOverlongLineBreakInAValueCannotShiftTheLinesBelow) {
  // Read as UTF-8, "E0 80 8A" would come back as a raw LF and push every
  // later line down by one.
  for (const char* overlong : {"\xE0\x80\x8A", "\xC0\x8A", "\xC0\x8D"}) {
    SCOPED_TRACE(overlong);
    // A file written as UTF-8 by another editor.
    auto lines = text::splitLines(text::fromWindows1252(fileWith({{27, "Taktungstemperatur;3.5"}})));
    // The bytes go in after the conversion to UTF-8, as fromWindows1252 would turn each of them
    // into a valid character of its own.
    lines[18] = std::string("Batch-Heizung-Ein;/home/brauer/an") + overlong + "aus.sh";
    load(text::joinCrLf(lines));
    settings().SaveSettings();
    const auto saved = text::splitLines(savedFile());
    ASSERT_EQ(saved.size(), lines.size());
    EXPECT_EQ(saved[26], "Taktungstemperatur;3.5");
    EXPECT_EQ(saved[27], lines[27]);
  }
}

TEST_F(SetupFile, ALoadRunsTheOtherSubsystemsHandlersInTheirOrder) {
  std::vector<std::string> order;
  for (const char* name : {"ComboBox2", "ComboBox31", "ComboBox39", "ComboBox38", "ComboBox41", "ComboBox54"}) {
    Control& c = f().get<Control>(name);
    // The earlier handler is copied and called after the name is noted, so the program reacts as
    // usual while it is watched. Lists are watched through onChange and the two edit fields
    // through onExit.
    auto previous = c.onChange;
    c.onChange = [&order, name, previous] {
      order.push_back(name);
      if (previous) previous();
    };
  }
  for (const char* name : {"Edit93", "Edit94"}) {
    Control& c = f().get<Control>(name);
    auto previous = c.onExit;
    c.onExit = [&order, name, previous] {
      order.push_back(name);
      if (previous) previous();
    };
  }
  load(fileWith({}));
  // The order follows neither the control numbers nor their kind: ComboBox39 comes before
  // ComboBox38, and the two edit fields run between the lists.
  EXPECT_EQ(order, (std::vector<std::string>{"ComboBox2", "ComboBox31", "Edit93", "Edit94", "ComboBox39", "ComboBox38",
                                             "ComboBox41", "ComboBox54"}));
}

TEST_F(SetupFile, AlteredKeyTextsLoadTheSame) {
  // The position in the file decides which setting a line belongs to, so a foreign key or an empty
  // one does no harm.
  load(fileWith({{49, "irgendwas, \"egal\" ;Stunden"}, {50, ";Minuten"}}));
  EXPECT_EQ(f().get<ComboBox>("ComboBox30").text(), "Stunden");
  EXPECT_EQ(f().get<ComboBox>("ComboBox32").text(), "Minuten");
}

TEST_F(SetupFile, ResetAsksThenLoadsTheFactoryFile) {
  fx.dir.write("Setup/Standard_Setup.txt", fileWith({{49, "Rastzeiteinheit;Stunden"}}));
  // Setting the page this way brings no notice, unlike selectPage, so the count after the refused
  // reset covers the question alone.
  f().get<PageControl>("PageControl2").setActivePage("TabSheet10");
  fx.notice.answer(1);  // Abbrechen
  f().get<Button>("Button2").click();
  EXPECT_EQ(f().get<ComboBox>("ComboBox30").text(), "Minuten");
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  EXPECT_EQ(fx.notice.shown()[0].message, "Einstellungen auf Standardeinstellungen zurücksetzen?");
  EXPECT_EQ(fx.notice.shown()[0].kind, NoticeKind::Warning);
  fx.notice.clear();
  // No answer is set again after clear, so the test relies on the fake confirming once more.
  f().get<Button>("Button2").click();  // OK
  EXPECT_EQ(f().get<ComboBox>("ComboBox30").text(), "Stunden");
  ASSERT_EQ(fx.notice.shown().size(), 2u) << "the question, then the notice of the open advanced page";
  EXPECT_EQ(fx.notice.shown()[1].message,
            "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ");
  EXPECT_EQ(fx.notice.shown()[1].left, f().left() + 30);
  EXPECT_EQ(fx.notice.shown()[1].top, f().top() + 90);
}

TEST_F(SetupFile, OpeningTheAdvancedPageShowsItsNotice) {
  auto& pages = f().get<PageControl>("PageControl2");
  pages.selectPage("TabSheet7");
  EXPECT_TRUE(fx.notice.shown().empty());
  pages.selectPage("TabSheet10");
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  EXPECT_EQ(fx.notice.shown()[0].kind, NoticeKind::Information);
}

// Counts the files created in a folder (temporary files included, however
// briefly they live).
class CreationWatch {
 public:
  // Non-blocking reads let created() fetch what is waiting and return. Only files made after the
  // watch exists are counted, so it has to be set up before the saves of interest.
  explicit CreationWatch(const std::filesystem::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE);
  }
  ~CreationWatch() { ::close(fd_); }
  // The count adds up over the calls: a second call returns the total since the watch began. A
  // file renamed into the folder raises a different event, so a save through a temporary file
  // counts once.
  int created() {
    // The bytes are read as event structures, which need their proper alignment.
    alignas(inotify_event) char buffer[4096];
    // One read can deliver several events. The loop ends when nothing is waiting, because read
    // then returns -1.
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_CREATE) != 0) ++created_;
        // An event is followed by a file name of len bytes, so the step to the next one varies.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return created_;
  }

 private:
  int fd_;
  int created_ = 0;
};

TEST_F(SetupFile, AFailedSaveIsToldOnceAndAFolderInTheWayIsTriedAgainOnlyAfterAChange) {
  const auto target = fx.dir / "Setup/Setup.txt";
  // A file cannot take the place of a folder, so each save attempt fails until the folder is
  // removed.
  std::filesystem::create_directories(target);  // a folder where the file should be
  fx.program->FormCreate();
  CreationWatch watch(fx.dir / "Setup");
  fx.scheduler.advance(10000);
  ASSERT_EQ(fx.notice.shown().size(), 1u) << "told once, not every second";
  EXPECT_NE(fx.notice.shown()[0].message.find(target.string()), std::string::npos) << "the notice names the file";
  EXPECT_EQ(watch.created(), 0) << "no temporary file is written while nothing changes";

  f().get<ComboBox>("ComboBox30").setText("Stunden");
  fx.scheduler.advance(3000);
  // The watch had counted 0 before, so this is one attempt in three seconds, not one per second.
  EXPECT_EQ(watch.created(), 1) << "a change is tried once";
  EXPECT_EQ(fx.notice.shown().size(), 1u) << "and says nothing new";

  std::filesystem::remove(target);
  // Nothing has been edited since the failed attempt, yet the pending change has to reach the disk
  // once the way is free.
  fx.scheduler.advance(1000);
  EXPECT_EQ(lineOnDisk(49), "Rastzeiteinheit;Stunden") << "the folder gone, the save succeeds";
  std::filesystem::remove(target);
  std::filesystem::create_directories(target);
  fx.scheduler.advance(5000);
  // The success in between is what allows a second notice; a further failure without it would stay
  // silent.
  EXPECT_EQ(fx.notice.shown().size(), 2u) << "a new failure after a success is told again";
}

TEST_F(SetupFile, APasswordTheStoreCannotKeepStaysInItsLineUntilAStoreHasIt) {
  // The store has to refuse from the start, as the first save already offers it the password from
  // the file.
  fx.secrets.works = false;
  fx.dir.write("Setup/Setup.txt", fileWith({{96, "Password-Heizung;geheim"}}));
  fx.program->FormCreate();
  fx.scheduler.advance(5000);
  EXPECT_EQ(f().get<Edit>("Edit105").text(), "geheim");
  EXPECT_EQ(lineOnDisk(96), "Password-Heizung;geheim") << "kept as the file held it before";
  ASSERT_EQ(fx.notice.shown().size(), 1u) << "told once";
  EXPECT_NE(fx.notice.shown()[0].message.find("Passwortspeicher"), std::string::npos);
  // The fake records refused writes too, so this counts attempts and not stored passwords.
  const auto triesOf = [&](const char* key) { return std::count(fx.secrets.writes.begin(), fx.secrets.writes.end(), key); };
  EXPECT_EQ(triesOf("Password-Heizung"), 1) << "not asked again every second";

  f().get<Edit>("Edit105").setText("neu");
  fx.scheduler.advance(2000);
  EXPECT_EQ(triesOf("Password-Heizung"), 2) << "a new password is offered again";
  EXPECT_EQ(lineOnDisk(96), "Password-Heizung;neu");
  EXPECT_EQ(fx.notice.shown().size(), 1u);

  fx.restart();
  fx.program->FormCreate();
  EXPECT_EQ(f().get<Edit>("Edit105").text(), "neu") << "the password survives a restart";

  fx.secrets.works = true;
  fx.restart();
  fx.program->FormCreate();
  fx.scheduler.advance(1000);
  EXPECT_EQ(fx.secrets.secrets["Password-Heizung"], "neu") << "a store that works takes it";
  // The line is emptied once the store has taken the password; until then it was the only copy
  // that would outlast the program.
  EXPECT_EQ(lineOnDisk(96), "Password-Heizung;");
}

TEST_F(SetupFile, AtStartupEveryLoadIsSwitchedOffBeforeTheStoreIsWrittenOrANoticeOpens) {
  // A crash left the relays on; the LPT channel is ticked and an old file
  // holds a password in the clear, which the store has to take.
  const fakes::FakePortIo::Write allOff{888, 0};
  for (const bool storeWorks : {true, false}) {
    SCOPED_TRACE(storeWorks ? "store works" : "store refuses");
    // A fresh program for each case keeps the port writes of the first from satisfying the check
    // in the second.
    fakes::ProgramFixture run;
    run.dir.write("Setup/Setup.txt", fileWith({{3, "Steuerung über \"LPT\";1"}, {96, "Password-Heizung;geheim"}}));
    run.secrets.works = storeWorks;
    std::vector<bool> offAtWrite;
    // This runs during a store write and notes whether the all-off has already gone out. Looking
    // only at the end would not reveal the order.
    run.secrets.whileWriting = [&] {
      const auto& writes = run.lptWrites();
      offAtWrite.push_back(std::find(writes.begin(), writes.end(), allOff) != writes.end());
    };
    bool offAtNotice = false;
    // Answers with the first button and takes the same sample at the moment the notice opens.
    run.notice.answer(0, [&] {
      const auto& writes = run.lptWrites();
      offAtNotice = std::find(writes.begin(), writes.end(), allOff) != writes.end();
    });
    run.program->FormCreate();
    EXPECT_TRUE(run.notice.shown().empty()) << "no notice before the main window is up";
    run.scheduler.advance(2000);
    // Without any store write the count below would be zero and prove nothing.
    ASSERT_FALSE(offAtWrite.empty());
    EXPECT_EQ(std::count(offAtWrite.begin(), offAtWrite.end(), false), 0) << "a store write came before the all-off";
    EXPECT_EQ(run.notice.shown().size(), storeWorks ? 0u : 1u);
    if (!storeWorks) {
      EXPECT_TRUE(offAtNotice);
    }
  }
}

TEST_F(SetupFile, LoadAndSaveKeepToOneFileWhateverTheCaseOfItsName) {
  // Windows-made folders hold any spelling, sometimes two of them.
  const std::vector<std::vector<std::string>> folders = {{"Setup.txt", "setup.txt"}, {"setup.txt"}, {"SETUP.TXT"}};
  // On a file system that tells cases apart, the first entry gives two separate files, and load
  // and save must then agree on one of them.
  for (const auto& names : folders) {
    SCOPED_TRACE(names.front());
    fakes::ProgramFixture run;
    for (const auto& name : names) run.dir.write("Setup/" + name, fileWith({}));
    run.program->FormCreate();
    run.form1().get<ComboBox>("ComboBox30").setText("Stunden");
    run.scheduler.advance(1000);
    // Had the save gone to a spelling other than the one the load picks, the restart would bring
    // back the old unit.
    run.restart();
    run.program->FormCreate();
    EXPECT_EQ(run.form1().get<ComboBox>("ComboBox30").text(), "Stunden") << "the change survives a restart";
    std::size_t files = 0;
    // Adds one per regular file, so a leftover temporary file would be noticed here as well.
    for (const auto& entry : std::filesystem::directory_iterator(run.dir / "Setup")) files += entry.is_regular_file();
    EXPECT_EQ(files, names.size()) << "no second spelling is created";
  }
}

}  // namespace
}  // namespace treberon

namespace treberon {
namespace {

// Paths that name the install folder read as this program folder; others as written.
TEST_F(SetupFile, InstallFolderPathsReadAsTheProgramFolder) {
  // The folder text already ends with a slash, so the expected paths are appended to it directly.
  const std::string dir = fx.dir.dir();
  EXPECT_EQ(f().get<Edit>("Edit54").text(), dir + "Batch/Heizung-Ein.bat") << "the default, before any file";
  struct Case { int line; std::string text; const char* field; std::string shown; };
  // The install folder is recognised in its Windows and Linux spelling and in lower case. The rest
  // of such a path gets slashes and decoded blanks, while a path to another folder keeps its
  // backslashes.
  const std::vector<Case> cases = {
      {19, "Batch-Heizung-Ein;C:\\Treberon\\Batch\\Heizung-Ein.bat", "Edit54", dir + "Batch/Heizung-Ein.bat"},
      {20, "Batch-Heizung-Aus;/opt/treberon/Batch/Heizung-Aus.bat", "Edit55", dir + "Batch/Heizung-Aus.bat"},
      {26, "Batch-Alarm-Aus;c:\\treberon\\Eigene€€€Dateien\\aus.sh", "Edit61", dir + "Eigene Dateien/aus.sh"},
      {21, "Batch-Ruehrwerk-Ein;/home/brauer/an.sh", "Edit56", "/home/brauer/an.sh"},
      {22, "Batch-Ruehrwerk-Aus;D:\\Brauen\\aus.bat", "Edit57", "D:\\Brauen\\aus.bat"},
  };
  for (const auto& c : cases) {
    load(fileWith({{c.line, c.text}}));
    EXPECT_EQ(f().get<Edit>(c.field).text(), c.shown) << c.text;
  }
  load(fileWith({{1, "Installationsverzeichnis;C:\\Treberon\\"}}));
  EXPECT_EQ(fx.state().ProgramDir, dir) << "the install folder named in line 1 is this folder";
}

}  // namespace
}  // namespace treberon
