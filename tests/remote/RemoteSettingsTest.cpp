/*
 * Checks how the remote access settings are turned into ini text and back, and how a store keeps
 * that text on disk. The RemoteSettingsFile tests work on strings alone: parsing gives settings
 * together with a list of problems, and a bad line adds a problem instead of failing the whole
 * file. The fixture tests give a store a temporary folder and a fake secret store, then follow a
 * change through the file, the listeners and a later read. Passwords take a separate path through
 * the secret store, and the last test searches the ini file to show that they stay out of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fakes/FakeSecretStore.h"
#include "fakes/TempDir.h"
#include "remote/RemoteSettings.h"
#include "remote/RemoteSettingsStore.h"

namespace treberon::remote {
namespace {

// The comparison is byte for byte, so the order of the keys, the CRLF line ends and the empty
// values are all fixed here. A new key or a changed default needs an edit in this text too.
const char* const kDefaultFile =
    "[Web]\r\nAktiv=0\r\nAdresse=127.0.0.1\r\nPort=8080\r\nSteuern=0\r\nZertifikat=\r\nSchluessel=\r\n"
    "[MQTT]\r\nAktiv=0\r\nServer=127.0.0.1\r\nPort=1883\r\nBenutzer=\r\nThema=treberon\r\nHomeAssistant=1\r\n"
    "Steuern=0\r\nCA=\r\n";

// Both directions are needed: the parse also shows that empty values such as Zertifikat= and
// Benutzer= raise no problem, while an empty Adresse= does in the table of bad lines below.
TEST(RemoteSettingsFile, TheDefaultsAreTheFileOfTheDefaults) {
  EXPECT_EQ(remoteSettingsText(RemoteSettings{}), kDefaultFile);
  const auto parsed = parseRemoteSettings(kDefaultFile);
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.settings, RemoteSettings{});
}

TEST(RemoteSettingsFile, EveryValueGoesRoundTheFile) {
  // Each field gets a value other than its default (HomeAssistant goes from 1 to 0), so a key that
  // the writer or the reader leaves out shows up as a difference. The braces fill the fields by
  // position and must follow the order of the struct's members.
  RemoteSettings s;
  s.web = {true, "192.168.1.20", 8443, true, "/home/brauer/cert.pem", "/home/brauer/key.pem"};
  s.mqtt = {true, "broker.fritz.box", 8883, "brauer", "keller/kessel1", false, true, "/etc/ssl/ca.pem"};
  const auto parsed = parseRemoteSettings(remoteSettingsText(s));
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.settings, s);
}

TEST(RemoteSettingsFile, GoodLinesAreReadWhateverTheirForm) {
  struct Case {
    const char* text;
    std::function<bool(const RemoteSettings&)> holds;
  };
  // The rows cover bare LF line ends, names in lower case, blanks around name and value, a UTF-8
  // byte order mark, comment and empty lines, and the highest port, 65535. The single byte FC must
  // come out as the two UTF-8 bytes C3 BC.
  const Case cases[] = {
      {"[Web]\nAktiv=1\n", [](const RemoteSettings& s) { return s.web.active; }},
      {"[web]\r\n  port = 9000  \r\n", [](const RemoteSettings& s) { return s.web.port == 9000; }},
      {"\xEF\xBB\xBF[MQTT]\nThema=haus/brau\n", [](const RemoteSettings& s) { return s.mqtt.topic == "haus/brau"; }},
      {"; a comment\n# another\n\n[MQTT]\nHomeAssistant=0\n", [](const RemoteSettings& s) { return !s.mqtt.homeAssistant; }},
      // Windows-1252, as an older editor writes it.
      {"[Web]\nZertifikat=/home/j\xfcrgen/c.pem\n",
       [](const RemoteSettings& s) { return s.web.certificateFile == "/home/j\xc3\xbcrgen/c.pem"; }},
      {"[MQTT]\nServer=::1\nPort=65535\n",
       [](const RemoteSettings& s) { return s.mqtt.server == "::1" && s.mqtt.port == 65535; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRemoteSettings(c.text);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
    EXPECT_TRUE(c.holds(parsed.settings));
  }
}

TEST(RemoteSettingsFile, ABadLineIsNamedAndKeepsTheDefault) {
  struct Case {
    const char* text;
    int line;           // the line the message names
    const char* words;  // part of the message
  };
  const Case cases[] = {
      {"[Web]\nPort=80a\n", 2, "keine Portnummer"},
      {"[Web]\nPort=0\n", 2, "keine Portnummer"},
      {"[Web]\nPort=65536\n", 2, "keine Portnummer"},
      {"[Web]\nAktiv=ja\n", 2, "nur 0 und 1"},
      {"[Web]\nAdresse=\n", 2, "keine Adresse"},
      {"[Web]\nAdresse=1.2.3.4; rm -rf /\n", 2, "keine gültige Adresse"},
      {"[MQTT]\n\nThema=a/#\n", 3, "weder + noch #"},
      {"[MQTT]\nThema=/treberon\n", 2, "nicht mit /"},
      {"[MQTT]\nThema=brau kessel\n", 2, "Leer- oder Steuerzeichen"},
      {"Aktiv=1\n[Web]\n", 1, "vor dem ersten Abschnitt"},
      {"[Web]\nFarbe=rot\n", 2, "keinen bekannten Eintrag"},
      {"[Web]\njust text\n", 2, "Name=Wert"},
      {"[Web\n", 1, "kein gültiger Abschnitt"},
      {"[Garten]\nAktiv=1\n", 1, "kein bekannter Abschnitt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseRemoteSettings(c.text);
    // Exactly one problem is expected even for [Garten], where Aktiv=1 follows: lines under an
    // unknown section get no message of their own. This is an ASSERT because problems[0] is read
    // next.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_NE(parsed.problems[0].find("Zeile " + std::to_string(c.line) + ":"), std::string::npos)
        << parsed.problems[0];
    EXPECT_NE(parsed.problems[0].find(c.words), std::string::npos) << parsed.problems[0];
    EXPECT_EQ(parsed.settings, RemoteSettings{}) << "every value keeps its default";
  }
}

TEST(RemoteSettingsFile, OneBadLineLeavesTheGoodOnes) {
  // The bad port stands between two good lines, so both the value read before it and the one read
  // after it must survive.
  const auto parsed = parseRemoteSettings("[Web]\nAktiv=1\nPort=x\nSteuern=1\n");
  EXPECT_EQ(parsed.problems.size(), 1u);
  EXPECT_TRUE(parsed.settings.web.active);
  EXPECT_TRUE(parsed.settings.web.control);
  EXPECT_EQ(parsed.settings.web.port, 8080);
}

// A refused topic leaves the default topic in place, so an active MQTT would run under a topic the
// file doesn't name. With Aktiv=1 both before and after the topic, the result can't depend on
// which line is read first. The second problem reports the consequence, after the one for the line
// itself.
TEST(RemoteSettingsFile, AnUnreadableTopicKeepsMqttOffWhereverAktivStands) {
  for (const char* text : {"[MQTT]\nAktiv=1\nThema=a/#\n", "[MQTT]\nThema=a/#\nAktiv=1\n"}) {
    SCOPED_TRACE(text);
    const auto parsed = parseRemoteSettings(text);
    EXPECT_FALSE(parsed.settings.mqtt.active);
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_NE(parsed.problems[1].find("MQTT bleibt aus"), std::string::npos) << parsed.problems[1];
  }
  // The counterpart: with a readable topic the same Aktiv=1 does switch MQTT on.
  const auto fine = parseRemoteSettings("[MQTT]\nAktiv=1\nThema=keller/kessel2\n");
  EXPECT_TRUE(fine.settings.mqtt.active);
  EXPECT_TRUE(fine.problems.empty());
}

// Written out unchanged, this user name would add a [Web] section with Aktiv=1 to the file, and
// the next read would switch the web page on.
TEST(RemoteSettingsFile, AValueCannotOpenAnotherLine) {
  RemoteSettings s;
  s.mqtt.user = "brauer\r\n[Web]\r\nAktiv=1";
  const auto parsed = parseRemoteSettings(remoteSettingsText(s));
  EXPECT_FALSE(parsed.settings.web.active);
}

class RemoteSettingsStoreTest : public ::testing::Test {
 protected:
  fakes::TempDir dir;
  fakes::FakeSecretStore secrets;
  // Built from dir and secrets, so both must be declared before it.
  RemoteSettingsStore store{dir.dir(), secrets};
  std::vector<RemoteSettings> heard;
  // Registering calls the listener at once, so heard holds one entry straight after this. The
  // counts in the tests include that entry.
  void listen() {
    store.addListener([this](const RemoteSettings& s) { heard.push_back(s); });
  }
};

// A missing file is the normal first start and no problem, unlike one that exists but can't be
// read, which the next test covers.
TEST_F(RemoteSettingsStoreTest, NoFileGivesTheDefaultsQuietly) {
  EXPECT_TRUE(store.load().empty());
  EXPECT_EQ(store.settings(), RemoteSettings{});
  EXPECT_FALSE(std::filesystem::exists(dir / "Setup/Fernzugriff.ini")) << "a read writes nothing";
}

TEST_F(RemoteSettingsStoreTest, AFileThatCannotBeReadIsToldAndTheDefaultsHold) {
  // A folder can't be read as a file whatever rights the user has, so this also works when the
  // tests run as root.
  std::filesystem::create_directories(dir / "Setup/Fernzugriff.ini");  // a folder in its place
  const auto problems = store.load();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("kann nicht gelesen werden"), std::string::npos);
  EXPECT_EQ(store.settings(), RemoteSettings{});
}

TEST_F(RemoteSettingsStoreTest, TheFileIsFoundWhateverTheCaseOfItsName) {
  // Both the folder and the file differ in case from Setup/Fernzugriff.ini. On a case-sensitive
  // file system, opening the fixed name would find nothing.
  dir.write("setup/fernzugriff.INI", "[Web]\r\nAktiv=1\r\n");
  EXPECT_TRUE(store.load().empty());
  EXPECT_TRUE(store.settings().web.active);
}

TEST_F(RemoteSettingsStoreTest, ASaveWritesTheFileAndTellsTheListenersOnce) {
  std::filesystem::create_directories(dir / "Setup");
  listen();
  ASSERT_EQ(heard.size(), 1u) << "a new listener hears the current settings";
  RemoteSettings s;
  s.web.active = true;
  s.web.port = 9090;
  ASSERT_TRUE(store.save(s));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard.back(), s);
  EXPECT_EQ(dir.read("Setup/Fernzugriff.ini"), remoteSettingsText(s));
  // Saving equal settings still returns true; only the call to the listeners is left out.
  ASSERT_TRUE(store.save(s));
  EXPECT_EQ(heard.size(), 2u) << "the same settings again change nothing";
  // A later start reads what was saved.
  RemoteSettingsStore next(dir.dir(), secrets);
  // This store shares no loaded settings with the first one, so the match must come from the file.
  next.load();
  EXPECT_EQ(next.settings(), s);
}

TEST_F(RemoteSettingsStoreTest, AFailedSaveKeepsTheSettingsAndTellsNoOne) {
  // A folder stands where the file should be: it can never be replaced.
  std::filesystem::create_directories(dir / "Setup/Fernzugriff.ini/x");
  listen();
  RemoteSettings changed;
  changed.mqtt.topic = "zweit";
  EXPECT_FALSE(store.save(changed));
  // The new topic may become current only once it is on disk. heard stays at the one entry from
  // listen().
  EXPECT_EQ(store.settings(), RemoteSettings{});
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Setup/Fernzugriff.ini/x"));
}

TEST_F(RemoteSettingsStoreTest, AFileChangedByHandIsReadAgainOnlyWhileWatched) {
  std::filesystem::create_directories(dir / "Setup");
  store.load();
  // These helpers return closures, so building the table touches no file; each change happens when
  // its step runs.
  const auto write = [this](const char* name, const char* bytes) {
    return [this, name, bytes] { dir.write(name, bytes); };
  };
  const auto remove = [this](const char* name) { return [this, name] { std::filesystem::remove(dir / name); }; };
  // Each step starts from the file and settings that the one before left, so the order matters. In
  // the last row the step itself changes nothing: the file was removed while unwatched, and
  // watching again must notice that and fall back to the defaults.
  const struct {
    const char* what;
    bool watched;
    std::function<void()> change;
    bool readAgain;
    bool webActive;
  } steps[] = {
      {"no file, unchanged", true, [] {}, false, false},
      {"made by hand", true, write("Setup/Fernzugriff.ini", "[Web]\r\nAktiv=1\r\n"), true, true},
      {"unchanged", true, [] {}, false, true},
      {"removed", true, remove("Setup/Fernzugriff.ini"), true, false},
      {"made under another case", true, write("Setup/fernzugriff.ini", "[Web]\r\nAktiv=1\r\n"), true, true},
      {"not watched: changed", false, write("Setup/fernzugriff.ini", "[Web]\r\nAktiv=0\r\n"), false, true},
      {"not watched: removed", false, remove("Setup/fernzugriff.ini"), false, true},
      {"watched again", true, [] {}, true, false},
  };
  for (const auto& step : steps) {
    store.setWatched(step.watched);
    step.change();
    const auto problems = store.reloadIfChanged();
    // A value means that the file was read again, even if its list of problems is empty; no value
    // means that nothing was read.
    EXPECT_EQ(problems.has_value(), step.readAgain) << step.what;
    EXPECT_EQ(store.settings().web.active, step.webActive) << step.what;
  }
}

// The count of heard goes 1 for listen(), 2 for the web password and 3 for the MQTT password.
// Saving the defaults adds none, because they are already current.
TEST_F(RemoteSettingsStoreTest, PasswordsLiveInTheSecretStoreOnly) {
  std::filesystem::create_directories(dir / "Setup");
  listen();
  ASSERT_TRUE(store.setWebPassword("Maische!1"));
  ASSERT_TRUE(store.setMqttPassword("Broker#2"));
  ASSERT_TRUE(store.save(RemoteSettings{}));
  EXPECT_EQ(store.webPassword(), "Maische!1");
  EXPECT_EQ(store.mqttPassword(), "Broker#2");
  EXPECT_EQ(secrets.secrets.at(RemoteSettingsStore::kWebPasswordKey), "Maische!1");
  const std::string file = dir.read("Setup/Fernzugriff.ini");
  EXPECT_EQ(file.find("Maische"), std::string::npos);
  EXPECT_EQ(file.find("Broker#2"), std::string::npos);
  EXPECT_EQ(heard.size(), 3u) << "a new password is told (the broker is asked again)";
  ASSERT_TRUE(store.setMqttPassword("Broker#2"));
  EXPECT_EQ(heard.size(), 3u) << "the same one is not";
}

}  // namespace
}  // namespace treberon::remote
