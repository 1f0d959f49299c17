// The program with the shipped sensor batch files as real child processes
// (a fake 1-Wire folder, a fake digitemp): the file they write is the one
// the program reads, a restart leaves one loop, and a slow measurement is
// never joined by the next. The program runs in virtual time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "core/FileIo.h"
#include "core/Text.h"
#include "fakes/ChooseItem.h"
#include "fakes/ProgramFixture.h"
#include "platform/CompanionProcesses.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

const std::string kGood = "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23125\n";

template <typename Done>
bool waitFor(Done done, int ms = 5000) {
  for (int i = 0; i < ms / 10 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// Sets a variable of the test's own environment, which the children inherit, for one test.
class Variable {
 public:
  Variable(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~Variable() { ::unsetenv(name_); }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
};

// The processes of this machine whose command line names `path`: the
// scripts running, without the subshells a script forks for a moment (for a
// "$(date ...)"), which carry its command line too.
int processesRunning(const std::string& path) {
  std::map<long, long> parentOf;  // each matching live process and its parent
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return -1;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + entry->d_name + "/cmdline", std::ios::binary);
    std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (cmdline.find(path) == std::string::npos) continue;
    // "pid (name) state ppid …"; the name may hold blanks and brackets.
    std::ifstream statFile(std::string("/proc/") + entry->d_name + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) continue;  // ended meanwhile
    std::istringstream rest(stat.substr(nameEnd + 1));
    std::string status;
    long parent = 0;
    rest >> status >> parent;
    if (status == "Z") continue;  // ended, not yet reaped
    parentOf[std::strtol(entry->d_name, nullptr, 10)] = parent;
  }
  ::closedir(proc);
  int n = 0;
  for (const auto& [pid, parent] : parentOf) {
    if (parentOf.count(parent) == 0) ++n;
  }
  return n;
}

class SensorProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TREBERON_SHIPPED_DIR "/Digitemp", fx.dir / "Digitemp");
    fs::copy(TREBERON_SHIPPED_DIR "/digitemp17", fx.dir / "digitemp17");
    fx.dir.write("w1/28-0316a2795dff/w1_slave", kGood);
    fx.dir.write("Setup/DS18B20.txt", "1-Wire-Ordner;" + (fx.dir / "w1").string() + "\r\n");
    // A fake digitemp: FAKE_SLEEP seconds, then a reading, or with FAKE_FAIL
    // digitemp's own way of failing (its error on the output, status 1).
    fx.dir.write("bin/digitemp",
                 "#!/bin/sh\n"
                 "echo \"$*\" >> \"$FAKE_LOG\"\n"
                 "case \"$*\" in *-i*) echo sensors > \"$6\"; exit 0;; esac\n"
                 "[ -n \"$FAKE_SLEEP\" ] && sleep \"$FAKE_SLEEP\"\n"
                 "echo \"fake digitemp: langsame Antwort\" >&2\n"
                 "if [ -n \"$FAKE_FAIL\" ]; then echo 'Error 8: Open COM Failed'; exit 1; fi\n"
                 "echo 21.50\n");
    fs::permissions(fx.dir / "bin/digitemp", fs::perms::owner_all);
    fx.processStarter = &processes;
    fx.restart();
    fx.scheduler.setWallClock({2026, 12, 21, 4, 5, 6, 0});
    fx.program->FormCreate();
    f().get<Edit>("Edit62").setText("kessel.txt");
    ms(1000);  // the settings take the name up with the tick
    ASSERT_EQ(fx.state().TemperatureFileName, "kessel.txt");
    // The one the program made for the name before; no script may bring it back.
    fs::remove(fx.dir / "Temperatur/log.txt");
  }
  void TearDown() override {
    processes.endStarted();
    waitFor([&] { return processes.runningPids().empty(); });
  }
  Form& f() { return fx.form1(); }
  void ms(std::int64_t n) { fx.scheduler.advance(n); }
  std::string kessel() { return fileio::readAll(fx.dir / "Temperatur/kessel.txt").value_or(""); }
  std::string toolLog() { return fileio::readAll(fx.dir / "tool.log").value_or(""); }
  std::size_t measurements() {
    std::size_t n = 0;
    for (const auto& line : text::splitLines(toolLog())) n += line.find("-t 0") != std::string::npos ? 1 : 0;
    return n;
  }
  std::string sensorLog() { return fileio::readAll(fx.dir / "log/Sensor.log").value_or(""); }
  std::vector<std::string> notices() {
    std::vector<std::string> m;
    for (const auto& n : fx.notice.shown()) m.push_back(n.message);
    return m;
  }

  platform::CompanionProcesses processes;
  fakes::ProgramFixture fx;
};

TEST_F(SensorProgram, TheKernelSensorsScriptWritesTheFileTheProgramReads) {
  f().get<Button>("Button28").click();
  ASSERT_TRUE(waitFor([&] { return kessel().find(";0;23.12\r\n") != std::string::npos; })) << sensorLog();
  ms(1000);
  EXPECT_EQ(f().get<Panel>("Panel1").caption(), "23.1 °C");
  EXPECT_FALSE(fs::exists(fx.dir / "Temperatur/log.txt"));
}

TEST_F(SensorProgram, DigitempWritesTheFileTheProgramReads) {
  const Variable tool("DIGITEMP", (fx.dir / "bin/digitemp").string());
  const Variable log("FAKE_LOG", (fx.dir / "tool.log").string());
  fakes::chooseItem(f(), "ComboBox39", "DIGITEMP");
  ASSERT_TRUE(waitFor([&] { return kessel().find(";0;21.50\r\n") != std::string::npos; })) << sensorLog();
  ms(1000);
  EXPECT_EQ(f().get<Panel>("Panel1").caption(), "21.5 °C");
  EXPECT_FALSE(fs::exists(fx.dir / "Temperatur/log.txt"));
}

TEST_F(SensorProgram, AfterThreeRestartsExactlyOneScriptRuns) {
  const std::string script = (fx.dir / "Digitemp/Externe_Sensorsoftware.bat").string();
  f().get<Button>("Button28").click();
  ASSERT_TRUE(waitFor([&] { return processesRunning(script) == 1; }));
  for (int i = 0; i < 3; ++i) {
    f().get<Image>("Image1").doubleClick();
    EXPECT_EQ(processesRunning(script), 1) << "restart " << i + 1;
  }
  f().get<Button>("Button28").click();
  EXPECT_EQ(processesRunning(script), 1);
  EXPECT_EQ(processes.runningPids().size(), 1U);
  // Another loop of the group replaces it too.
  f().get<Button>("Button27").click();
  EXPECT_EQ(processesRunning(script), 0);
  EXPECT_EQ(processes.runningPids().size(), 1U);
}

TEST_F(SensorProgram, ASlowMeasurementIsNeverJoinedByTheNextAndItsMessagesAreLogged) {
  const Variable tool("DIGITEMP", (fx.dir / "bin/digitemp").string());
  const Variable log("FAKE_LOG", (fx.dir / "tool.log").string());
  const Variable slow("FAKE_SLEEP", "1");
  fakes::chooseItem(f(), "ComboBox39", "DIGITEMP");
  ASSERT_TRUE(waitFor([&] { return measurements() == 1; }));
  // The rhythm comes round while the measurement takes its second.
  ms(5000);
  ms(5000);
  EXPECT_EQ(measurements(), 1U);
  ASSERT_EQ(notices().size(), 1U);
  EXPECT_NE(notices()[0].find("läuft seit 5 s"), std::string::npos) << notices()[0];
  EXPECT_NE(notices()[0].find((fx.dir / "log/Sensor.log").string()), std::string::npos) << notices()[0];
  ASSERT_TRUE(waitFor([&] { return processes.runningPids().empty(); }));
  EXPECT_NE(kessel().find(";0;21.50\r\n"), std::string::npos);
  ms(5000);
  ASSERT_TRUE(waitFor([&] { return measurements() == 2; }));
  // What the scripts say lands in the log.
  ASSERT_TRUE(waitFor([&] { return processes.runningPids().empty(); }));
  EXPECT_NE(sensorLog().find("fake digitemp: langsame Antwort"), std::string::npos) << sensorLog();
}

TEST_F(SensorProgram, AFailedMeasurementNamesDigitempsErrorAndTheLog) {
  const Variable tool("DIGITEMP", (fx.dir / "bin/digitemp").string());
  const Variable log("FAKE_LOG", (fx.dir / "tool.log").string());
  const Variable fail("FAKE_FAIL", "1");
  fakes::chooseItem(f(), "ComboBox39", "DIGITEMP");
  ASSERT_TRUE(waitFor([&] { return measurements() == 1 && processes.runningPids().empty(); }));
  ms(SensorBatches::kWatchIntervalMs);
  ASSERT_EQ(notices().size(), 1U) << sensorLog();
  EXPECT_NE(notices()[0].find("Rückgabewert 1"), std::string::npos) << notices()[0];
  EXPECT_NE(notices()[0].find("antwortet nicht: Error 8: Open COM Failed"), std::string::npos) << notices()[0];
  EXPECT_NE(notices()[0].find((fx.dir / "log/Sensor.log").string()), std::string::npos) << notices()[0];
  EXPECT_EQ(kessel().find(";0;21.50"), std::string::npos);
}

}  // namespace
}  // namespace treberon
