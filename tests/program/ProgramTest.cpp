/*
 * Drives the whole program through fakes: startup, the question on closing, the placing of dialogs
 * and the swap between two views. A test puts files and state in place, calls FormCreate and then
 * moves the fake scheduler on, so the timers fire without real waiting. What startup is to find
 * must stand before FormCreate. Results are read back from the controls, the fixture's folder and
 * the fakes' records of port writes, notices and companion windows.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

// Answers to the closing question by position in its button list {"OK", "Abbrechen"}, so 0 and 1
// depend on that order.
constexpr int kOk = 0;
constexpr int kAbbrechen = 1;

TEST(Startup, ResetsALeftOverTemperatureFileAndFillsTheDisplays) {
  fakes::ProgramFixture fx;
  fx.writeTemperatureFile("x;0;70.0\r\ny;0;71.0\r\n");
  fx.switchRelaysThroughLpt();
  fx.program->FormCreate();
  EXPECT_EQ(fx.temperatureFile(), "01.01.00 00:00:00;0;21.0\r\n");
  // The reset file holds no reading yet: nothing shows one.
  EXPECT_EQ(fx.form1().get<Panel>("Panel1").caption(), "--.- °C");
  EXPECT_EQ(fx.form1().get<Image>("Image1").picture(), "Graphics/Thermo0.jpg");
  EXPECT_EQ(fx.form1().caption(), "Treberon V01.62B");
  EXPECT_EQ(fx.form1().applicationTitle(), "Treberon --°C, 0%");
  EXPECT_EQ(fx.form1().left(), 20);
  EXPECT_EQ(fx.form1().top(), 20);
  EXPECT_EQ(fx.form1().get<PageControl>("PageControl1").activePage(), "TabSheet1");
  EXPECT_TRUE(fx.program->Timer1().enabled());
  EXPECT_TRUE(fx.program->StartTimer().enabled());
  ASSERT_FALSE(fx.lptWrites().empty());
  EXPECT_EQ(fx.lptWrites().front().value, 0) << "all loads off before the first tick";
}

TEST(Startup, CreatesNoTemperatureFileAtStartupButTheFirstTickDoes) {
  fakes::ProgramFixture fx;
  // A load left on before startup: the 0 expected at the end shows that FormCreate clears it.
  fx.state().HeaterState = 3;
  fx.program->FormCreate();
  // The first tick of the startup sequence creates the missing file.
  EXPECT_EQ(fx.temperatureFile(), "01.01.00 00:00:00;0;21.0\r\n");
  EXPECT_EQ(fx.state().HeaterState, 0);
}

TEST(Startup, ATemperatureFileNameThatLeavesItsFolderIsRefusedAndTouchesNothing) {
  fakes::ProgramFixture fx;
  const std::string recipe = "63\r\n30\r\nRast\r\n";
  fx.dir.write("Rezepte/Weizen.rzt", recipe);
  fx.dir.write("Setup/Setup.txt", "x\r\n");
  // The setup is the program's own text with just the entry at index 40 exchanged, so the path out
  // of the folder is what the test turns on.
  auto lines = text::splitLines(fx.program->settings().setupFileBytes());
  lines[40] = "Temperatur-Textdatei;../Rezepte/Weizen.rzt";
  fx.dir.write("Setup/Setup.txt", text::joinCrLf(lines));
  fx.program->FormCreate();
  // Three seconds of ticks give a wrongly accepted path time to overwrite the recipe, whose bytes
  // are compared next.
  fx.scheduler.advance(3000);
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), recipe);
  EXPECT_EQ(fx.form1().get<Edit>("Edit62").text(), "log.txt");
  EXPECT_EQ(fx.state().TemperatureFileName, "log.txt");
  const std::string refused =
      "Die Temperaturdatei \"../Rezepte/Weizen.rzt\" liegt nicht im Ordner Temperatur und wird nicht verwendet.\r"
      "Stattdessen gilt \"log.txt\".";
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(fx.notice.shown().back().message, refused);
  // Typed into the field later, the same.
  fx.form1().get<Edit>("Edit62").setText("../Rezepte/Weizen.rzt");
  fx.scheduler.advance(3000);
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), recipe);
  EXPECT_EQ(fx.form1().get<Edit>("Edit62").text(), "log.txt");
}

TEST(Startup, TemporaryFilesOfSavesCutShortAreRemoved) {
  fakes::ProgramFixture fx;
  // Gives the number of a process that has ended: the child leaves at once through _exit, which
  // skips the exit handlers and buffers copied from the test, and waitpid collects it. With pid
  // 1234 the suffix becomes ".tmp1234-4711".
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string suffix = ".tmp" + std::to_string(ended) + "-4711";
  fx.dir.write("Setup/Setup.txt" + suffix, "x");
  fx.dir.write("Setup/settings.txt" + suffix, "x");
  fx.dir.write("Rezepte/Weizen.rzt" + suffix, "x");
  fx.dir.write("Rezepte/Weizen.rzt", "63\r\n");
  fx.program->FormCreate();
  for (const char* gone : {"Setup/Setup.txt", "Setup/settings.txt", "Rezepte/Weizen.rzt"}) {
    EXPECT_FALSE(std::filesystem::exists(fx.dir / (gone + suffix))) << gone;
  }
  EXPECT_EQ(fx.dir.read("Rezepte/Weizen.rzt"), "63\r\n");
}

TEST(Startup, TheTemperatureIsReadEverySecondAndStartTimerFiresOnce) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  // Written after FormCreate, since startup puts its own line into a file that it finds.
  fx.writeTemperatureFile("x;0;44.0\r\n");
  // The clock stands at 499, 500 and 1000 ms in turn: StartTimer ends at 500 with no reading shown
  // yet, and the full second brings 44.0 to the panel.
  fx.scheduler.advance(499);
  EXPECT_TRUE(fx.program->StartTimer().enabled());
  fx.scheduler.advance(1);
  EXPECT_FALSE(fx.program->StartTimer().enabled());
  EXPECT_EQ(fx.form1().get<Panel>("Panel1").caption(), "--.- °C");
  fx.scheduler.advance(500);
  EXPECT_EQ(fx.form1().get<Panel>("Panel1").caption(), "44.0 °C");
}

// Each test starts with a running program and all four loads on. The states are set after
// FormCreate, which resets the heater, and the port record is emptied last, so the writes a test
// counts are its own.
class Shutdown : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.switchRelaysThroughLpt();
    fx.program->FormCreate();
    fx.state().HeaterState = 1;
    fx.state().StirrerState = 2;
    fx.state().PumpState = 3;
    fx.state().AlarmState = 4;
    fx.relayHardware.portIo.outbs.clear();
  }
  fakes::ProgramFixture fx;
};

TEST_F(Shutdown, AbbrechenChangesNothing) {
  fx.companions.open("Digitemp");
  fx.notice.answer(kAbbrechen);
  EXPECT_FALSE(fx.program->FormCloseQuery());
  EXPECT_EQ(fx.state().HeaterState, 1);
  EXPECT_EQ(fx.state().AlarmState, 4);
  EXPECT_TRUE(fx.lptWrites().empty());
  EXPECT_TRUE(fx.companions.isOpen("Digitemp"));
  EXPECT_TRUE(fx.program->Timer1().enabled());
  fx.notice.answer(-1);  // closed with the window's own close button
  EXPECT_FALSE(fx.program->FormCloseQuery());
}

TEST_F(Shutdown, TheTemperatureIsReadOnWhileTheQuestionStandsOpen) {
  fx.writeTemperatureFile("x;0;66.0\r\n");
  // The function passed with the answer runs while the question is open; five seconds there let
  // the ticks take the 66.0 from the file.
  fx.notice.answer(kAbbrechen, [&] { fx.scheduler.advance(5000); });
  fx.program->FormCloseQuery();
  EXPECT_EQ(fx.form1().get<Panel>("Panel1").caption(), "66.0 °C");
  EXPECT_TRUE(fx.lptWrites().empty()) << "no load changed under the open window: nothing is written";
}

TEST_F(Shutdown, TheQuestionIsAPlacedWarning) {
  fx.notice.answer(kAbbrechen);
  fx.program->FormCloseQuery();
  ASSERT_EQ(fx.notice.shown().size(), 1u);
  const auto& n = fx.notice.shown()[0];
  EXPECT_EQ(n.message, "Programm wirklich beenden?");
  EXPECT_EQ(n.kind, NoticeKind::Warning);
  EXPECT_EQ(n.title, "Warnung");
  EXPECT_EQ(n.buttons, (std::vector<std::string>{"OK", "Abbrechen"}));
  // The window is placed from the main form's corner at 20, 20: 350 to the right and 250 down give
  // 370, 270.
  EXPECT_EQ(n.left, 20 + 350);
  EXPECT_EQ(n.top, 20 + 250);
}

TEST_F(Shutdown, OkSwitchesEveryLoadOffAndClosesTheCompanionWindows) {
  fx.companions.open("Treberon Arduino USB Server");
  fx.companions.open("Administrator:  Digitemp");
  // A window that stays open is asked three times and then left, and closing still succeeds; the
  // other two go after one request.
  fx.companions.open("Digitemp", 10);  // never closes
  fx.companions.open("Fremdes Fenster");
  fx.notice.answer(kOk);
  EXPECT_TRUE(fx.program->FormCloseQuery());
  ASSERT_EQ(fx.lptWrites().size(), 1u);
  EXPECT_EQ(fx.lptWrites()[0].value, 0);
  EXPECT_EQ(fx.companions.requests(),
            (std::vector<std::string>{"Administrator:  Digitemp", "Digitemp", "Digitemp", "Digitemp",
                                      "Treberon Arduino USB Server"}));
  EXPECT_TRUE(fx.companions.isOpen("Fremdes Fenster"));
}

TEST_F(Shutdown, WithoutTheQuestionItSwitchesEveryLoadOffOnceAndAsksNothing) {
  fx.companions.open("Digitemp");
  EXPECT_FALSE(fx.program->closing());
  // Shutdown sets closing() and does the work of OK without a question; a repeated call adds no
  // write, so the count stays at 1.
  fx.program->Shutdown();
  EXPECT_TRUE(fx.program->closing());
  EXPECT_TRUE(fx.notice.shown().empty());
  ASSERT_EQ(fx.lptWrites().size(), 1u);
  EXPECT_EQ(fx.lptWrites()[0].value, 0);
  EXPECT_FALSE(fx.companions.isOpen("Digitemp"));
  fx.program->Shutdown();
  EXPECT_EQ(fx.lptWrites().size(), 1u) << "a second shutdown writes nothing";
}

TEST(Housekeeping, OpenDialogsAreMovedBesideTheMainWindow50MsLater) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  fx.form1().setPosition(100, 60);
  fx.program->OpenDialog1Show();
  // At 49 ms nothing has moved. The one move goes to 100 + 200 and 60 + 100, thus 300, 160, and
  // the long wait after it shows that it is not repeated.
  fx.scheduler.advance(49);
  EXPECT_TRUE(fx.dialogs.moves.empty());
  fx.scheduler.advance(1000);
  EXPECT_EQ(fx.dialogs.moves, (std::vector<std::pair<int, int>>{{300, 160}}));
}

}  // namespace
}  // namespace treberon

namespace treberon {
namespace {

TEST(Views, ManualAndAutomaticViewSwap) {
  fakes::ProgramFixture fx;
  fx.program->FormCreate();
  Form& f = fx.form1();
  auto shown = [&](const char* name) { return f.find(name)->visible(); };
  EXPECT_TRUE(shown("BitBtn10"));
  EXPECT_FALSE(shown("BitBtn11"));
  EXPECT_FALSE(shown("Panel12"));
  // BitBtn10 and BitBtn11 take each other's place, and Panel12 shows together with BitBtn11.
  f.get<BitBtn>("BitBtn10").click();
  EXPECT_TRUE(shown("Panel12"));
  EXPECT_TRUE(shown("BitBtn11"));
  EXPECT_FALSE(shown("BitBtn10"));
  EXPECT_FALSE(shown("BitBtn1"));
  EXPECT_FALSE(shown("BitBtn7"));
  f.get<BitBtn>("BitBtn11").click();
  EXPECT_FALSE(shown("Panel12"));
  EXPECT_TRUE(shown("BitBtn10"));
  EXPECT_TRUE(shown("BitBtn1"));
}

}  // namespace
}  // namespace treberon
