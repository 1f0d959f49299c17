// The page "Fernzugriff" of the settings, on the whole program.
#include <gtest/gtest.h>

#include "fakes/ProgramFixture.h"
#include "remote/RemoteSettings.h"

namespace treberon::remote {
namespace {

// The members are public because the case table of a test calls type() and tick() through a
// reference to this fixture, which a derived test could not do with protected ones. SetUp creates
// the form before a test touches a field. The usual path is to fill fields, press the button with
// apply(), and then look at the message, the store and the file.
class RemoteSettingsPageTest : public ::testing::Test {
 public:
  void SetUp() override { fx.program->FormCreate(); }
  Form& f() { return fx.form1(); }
  void type(const char* field, const std::string& text) { f().get<Edit>(field).setText(text); }
  void tick(const char* box, bool on) { f().get<CheckBox>(box).setChecked(on); }
  void apply() { f().get<Button>("FernUebernehmen").click(); }
  std::string message() { return fx.program->remotePage().message(); }
  RemoteSettingsStore& store() { return fx.program->remoteSettings(); }
  fakes::ProgramFixture fx;
};

TEST_F(RemoteSettingsPageTest, ThePageShowsTheDefaultsAndIsASheetOfTheSettings) {
  EXPECT_EQ(f().get<TabSheet>("TabSheetFernzugriff").caption(), "Fernzugriff");
  EXPECT_EQ(f().get<Edit>("FernWebAdresse").text(), "127.0.0.1");
  EXPECT_EQ(f().get<Edit>("FernWebPort").text(), "8080");
  EXPECT_EQ(f().get<Edit>("FernMqttPort").text(), "1883");
  EXPECT_EQ(f().get<Edit>("FernMqttThema").text(), "treberon");
  EXPECT_TRUE(f().get<CheckBox>("FernMqttHomeAssistant").checked());
  EXPECT_FALSE(f().get<CheckBox>("FernWebAktiv").checked());
  EXPECT_TRUE(f().get<Edit>("FernWebPasswort").masked());
  // The page tells whether a password is stored, not what it is.
  EXPECT_EQ(f().get<Label>("FernWebPasswortStand").caption(), "kein Passwort gespeichert");
}

TEST_F(RemoteSettingsPageTest, UebernehmenWritesTheFileKeepsThePasswordsApartAndTellsTheListeners) {
  std::vector<RemoteSettings> heard;
  store().addListener([&](const RemoteSettings& s) { heard.push_back(s); });
  tick("FernWebAktiv", true);
  type("FernWebAdresse", "0.0.0.0");
  type("FernWebPort", "8088");
  tick("FernWebSteuern", true);
  type("FernWebPasswort", "Maischepaddel");
  tick("FernMqttAktiv", true);
  type("FernMqttServer", "broker.lan");
  type("FernMqttBenutzer", "brauer");
  type("FernMqttPasswort", "Hopfen&Malz");
  type("FernMqttThema", "keller/kessel2");
  apply();
  EXPECT_EQ(message(), "Gespeichert und übernommen.");
  ASSERT_FALSE(heard.empty());
  // Refers into the vector, so nothing may be added to heard while s is in use.
  const RemoteSettings& s = heard.back();
  EXPECT_TRUE(s.web.active);
  EXPECT_EQ(s.web.address, "0.0.0.0");
  EXPECT_EQ(s.web.port, 8088);
  EXPECT_TRUE(s.web.control);
  EXPECT_EQ(s.mqtt.topic, "keller/kessel2");
  const std::string file = fx.dir.read("Setup/Fernzugriff.ini");
  // The file must hold the text of the very settings the listener heard, so the two cannot drift
  // apart.
  EXPECT_EQ(file, remoteSettingsText(s));
  // The passwords come back from the store below but must not stand in the settings file in plain
  // text.
  EXPECT_EQ(file.find("Maischepaddel"), std::string::npos);
  EXPECT_EQ(file.find("Hopfen"), std::string::npos);
  EXPECT_EQ(store().webPassword(), "Maischepaddel");
  EXPECT_EQ(store().mqttPassword(), "Hopfen&Malz");
  EXPECT_EQ(f().get<Edit>("FernWebPasswort").text(), "") << "the field does not keep the password";
  EXPECT_EQ(f().get<Label>("FernWebPasswortStand").caption(), "Passwort gespeichert");
  // The general setup file must not pick up the password from the form either.
  EXPECT_EQ(fx.dir.read("Setup/Setup.txt").find("Maischepaddel"), std::string::npos);
}

TEST_F(RemoteSettingsPageTest, BadInputIsNamedAndNothingIsKept) {
  struct Case {
    std::function<void(RemoteSettingsPageTest&)> input;
    const char* words;
  };
  // Each row spoils one thing: 80800 lies above the highest port, 65535; + is an MQTT wildcard and
  // has no place in a topic to publish to; a certificate is named alone; control is ticked while
  // no password is stored.
  const Case cases[] = {
      {[](RemoteSettingsPageTest& t) { t.type("FernWebPort", "80800"); }, "Web-Port:"},
      {[](RemoteSettingsPageTest& t) { t.type("FernWebAdresse", ""); }, "Web-Adresse:"},
      {[](RemoteSettingsPageTest& t) { t.type("FernMqttThema", "a/+/b"); }, "MQTT-Thema:"},
      {[](RemoteSettingsPageTest& t) { t.type("FernMqttPort", "x"); }, "MQTT-Port:"},
      {[](RemoteSettingsPageTest& t) { t.type("FernWebZertifikat", "/tmp/c.pem"); }, "HTTPS:"},
      {[](RemoteSettingsPageTest& t) { t.tick("FernWebSteuern", true); }, "braucht ein Passwort"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // Shows the stored settings again, so that the bad field of the row before does not linger and
    // cause this row's message.
    fx.program->remotePage().show();
    c.input(*this);
    apply();
    EXPECT_NE(message().find(c.words), std::string::npos) << message();
    EXPECT_NE(message().find("Nichts wurde gespeichert."), std::string::npos);
    // One bad field holds back the whole page: the store keeps its defaults and no file is made.
    EXPECT_EQ(store().settings(), RemoteSettings{});
    EXPECT_FALSE(std::filesystem::exists(fx.dir / "Setup/Fernzugriff.ini"));
  }
}

TEST_F(RemoteSettingsPageTest, ABadFileIsToldAtTheStartNamingItsLine) {
  fx.dir.write("Setup/Fernzugriff.ini", "[Web]\r\nAktiv=1\r\nPort=achtzig\r\n");
  // The settings file has to be there when the program starts, so the program is started anew and
  // its form created again.
  fx.restart();
  fx.program->FormCreate();
  // Clears older notices, so that the last one shown belongs to this start.
  fx.notice.clear();
  fx.scheduler.advance(1500);
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_NE(fx.notice.shown().back().message.find("Fernzugriff.ini, Zeile 3"), std::string::npos);
  EXPECT_TRUE(store().settings().web.active);
  EXPECT_EQ(store().settings().web.port, 8080);
  EXPECT_EQ(f().get<Edit>("FernWebPort").text(), "8080");
}

}  // namespace
}  // namespace treberon::remote

namespace treberon::remote {
namespace {

TEST_F(RemoteSettingsPageTest, AFileEditedByHandTakesEffectWithinASecond) {
  std::vector<RemoteSettings> heard;
  store().addListener([&](const RemoteSettings& s) { heard.push_back(s); });
  fx.scheduler.advance(3000);
  // The one entry dates from before the file was touched; a reload at each check would have added
  // more.
  EXPECT_EQ(heard.size(), 1u) << "a file that stands as it was is not read again";
  fx.dir.write("Setup/Fernzugriff.ini", "[Web]\r\nAktiv=1\r\nPort=8181\r\n");
  fx.scheduler.advance(1000);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard.back().web.active);
  EXPECT_EQ(heard.back().web.port, 8181);
  EXPECT_EQ(f().get<Edit>("FernWebPort").text(), "8181") << "the page shows it";
  fx.notice.clear();
  // The port was 8181 until now, yet the bad value leads to the default 8080 and not back to the
  // last good one.
  fx.dir.write("Setup/Fernzugriff.ini", "[Web]\r\nAktiv=1\r\nPort=acht\r\n");
  // Longer than the second a reload may take, which leaves the notice time to appear.
  fx.scheduler.advance(2500);
  EXPECT_EQ(store().settings().web.port, 8080) << "a bad value keeps its default";
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_NE(fx.notice.shown().back().message.find("Zeile 3"), std::string::npos);
  // A file that disappears counts as a change too and must not leave the last settings in force.
  std::filesystem::remove(fx.dir / "Setup/Fernzugriff.ini");
  fx.scheduler.advance(1000);
  EXPECT_EQ(store().settings(), RemoteSettings{}) << "no file: the defaults";
}

}  // namespace
}  // namespace treberon::remote
