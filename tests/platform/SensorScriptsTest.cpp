// The shipped sensor batch files, run for real against a fake digitemp
// and a fake 1-Wire folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/FileIo.h"
#include "core/Text.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

// Runs a script in `folder` with extra environment; its exit status.
int run(const std::vector<std::string>& command, const fs::path& folder,
        const std::map<std::string, std::string>& environment) {
  // The folder and environment are changed in the child only, so the test process keeps its own.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // 126 and 127 are the statuses a shell uses for a command it cannot run or cannot find.
    // Leaving by _exit keeps the child from running the test program's exit handlers.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    for (const auto& [key, value] : environment) ::setenv(key.c_str(), value.c_str(), 1);
    // The pointers lead into command's strings, which live until execv replaces the process. execv
    // needs the closing null, and takes argv[0] as a path without searching PATH.
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A script ended by a signal gives -1, which no exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SensorScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TREBERON_SHIPPED_DIR "/Digitemp", dir / "Digitemp");
    fs::copy(TREBERON_SHIPPED_DIR "/digitemp17", dir / "digitemp17");
    fs::create_directories(dir / "Temperatur");
    fs::create_directories(dir / "dev");
    fs::create_directories(dir / "bin");
    // Only these two devices exist: number 2 as ttyUSB and number 0 as ttyACM. The port cases
    // further down rely on exactly this choice.
    std::ofstream(dir / "dev/ttyUSB2").put('\n');
    std::ofstream(dir / "dev/ttyACM0").put('\n');
    // The fake digitemp: "-i" writes the bus's sensors, "-t n" reads sensor n
    // of them and says which device and tool it was asked for.
    writeTool("digitemp_DS9097U");
    writeTool("digitemp_DS9097");
  }
  void writeTool(const std::string& name) {
    // Every call is logged with its tool and device. A reading exits with 3 unless "-i" has filled
    // the configuration file before, so a script that skips that step fails. Sensor 1 answers with
    // a leading blank, and an unknown sensor prints an error text and exits with 1.
    dir.write("bin/" + name,
              "#!/bin/sh\n"
              "device=''; sensor=''; init=0; conf=''\n"
              "while [ $# -gt 0 ]; do case \"$1\" in -s) device=$2; shift;; -c) conf=$2; shift;; "
              "-t) sensor=$2; shift;; -i) init=1;; esac; shift; done\n"
              "echo \"" + name + " $device\" >> \"$FAKE_LOG\"\n"
              "if [ $init = 1 ]; then echo sensors > \"$conf\"; exit 0; fi\n"
              "[ -s \"$conf\" ] || exit 3\n"
              "case \"$sensor\" in 0) echo 21.50;; 1) echo ' 64.25';; *) echo 'Error reading'; exit 1;; esac\n");
    fs::permissions(dir / ("bin/" + name), fs::perms::owner_all);
  }
  std::map<std::string, std::string> env() {
    // The fake tools' folder comes first, so they win over a digitemp installed on the machine.
    return {{"PATH", (dir / "bin").string() + ":/usr/bin:/bin"},
            {"TREBERON_DEVICE_FOLDER", (dir / "dev").string()},
            {"TREBERON_W1_DEVICES", (dir / "w1").string()},
            {"TREBERON_SENSOR_INTERVAL", "0.1"},
            {"FAKE_LOG", (dir / "tool.log").string()}};
  }
  // A log that does not exist yet counts as no lines, so the waiting loops can start polling
  // before the script's first write.
  std::vector<std::string> lines() {
    const auto bytes = fileio::readAll(dir / "Temperatur/log.txt");
    return bytes ? text::splitLines(*bytes) : std::vector<std::string>{};
  }
  std::string field(const std::string& line, std::size_t i) { return text::splitDelimited(line)[i]; }
  std::string toolLog() { return fileio::readAll(dir / "tool.log").value_or(""); }

  fakes::TempDir dir;
};

TEST_F(SensorScripts, OneMeasurementAppendsALineOfTheTemperatureFile) {
  struct Case {
    const char* folder;
    const char* port;
    const char* sensor;
    const char* temperature;
    const char* asked;  // the tool and device
  };
  // Port n stands for device n - 1. Port 3 finds ttyUSB2; port 1 finds no ttyUSB0 and takes
  // ttyACM0; port 5 finds nothing and is still expected to ask for ttyUSB4. The last case also
  // covers the other folder with its other tool.
  const Case cases[] = {{"Digitemp", "3", "0", "21.50", "digitemp_DS9097U /dev/ttyUSB2"},
                        {"Digitemp", "1", "1", "64.25", "digitemp_DS9097U /dev/ttyACM0"},
                        {"digitemp17", "5", "0", "21.50", "digitemp_DS9097 /dev/ttyUSB4"}};
  std::size_t count = 0;
  for (const Case& c : cases) {
    const fs::path folder = dir / c.folder;
    ASSERT_EQ(run({(folder / "digitemp_one.bat").string(), c.port, c.sensor}, folder, env()), 0) << c.folder;
    // The log is kept between cases, so the expected size goes 1, 2, 3: each run adds exactly one
    // line.
    ASSERT_EQ(lines().size(), ++count);
    const std::string line = lines().back();
    EXPECT_EQ(text::splitDelimited(line).size(), 4U) << line;  // date, time, sensor, temperature
    EXPECT_EQ(field(line, 2), c.sensor);
    EXPECT_EQ(field(line, 3), c.temperature);
    // Puts the test's device folder in place of "/dev": "digitemp_DS9097 /dev/ttyUSB4" becomes the
    // same tool with ttyUSB4 below the temporary folder.
    const std::string expectedTool = std::string(c.asked).replace(std::string(c.asked).find("/dev"), 4,
                                                                   (dir / "dev").string());
    EXPECT_NE(toolLog().find(expectedTool), std::string::npos) << toolLog();
  }
  const auto bytes = fileio::readAll(dir / "Temperatur/log.txt");
  EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n");
}

TEST_F(SensorScripts, NoToolNoSensorOrBadArgumentsAppendNothingAndFail) {
  const fs::path folder = dir / "Digitemp";
  const std::string one = (folder / "digitemp_one.bat").string();
  // The fake tool prints "Error reading" here, a text that must not end up in the log as a
  // temperature.
  EXPECT_NE(run({one, "1", "4"}, folder, env()), 0);      // no such sensor
  EXPECT_NE(run({one, "x", "0"}, folder, env()), 0);      // no port number
  EXPECT_NE(run({one, "1"}, folder, env()), 0);           // no sensor number
  fs::remove(dir / "bin/digitemp_DS9097U");
  // Named by its path: the real tool may be installed in /usr/bin.
  auto noTool = env();
  noTool["DIGITEMP"] = (dir / "bin/digitemp_DS9097U").string();
  EXPECT_EQ(run({one, "1", "0"}, folder, noTool), 127);   // the tool is missing
  EXPECT_TRUE(lines().empty());
}

TEST_F(SensorScripts, TheLoopsKeepAppendingUntilEnded) {
  struct Loop {
    std::vector<std::string> arguments;
    const char* sensor;
  };
  const std::map<std::string, Loop> loops = {{"Digitemp.bat", {{}, "0"}},
                                             {"Digitemp_variabel.bat", {{"1", "1"}, "1"}}};
  for (const auto& [script, loop] : loops) {
    // Lines left by the previous script would otherwise count towards the three awaited below.
    fs::remove(dir / "Temperatur/log.txt");
    std::vector<std::string> command = {"/bin/sh", (dir / "Digitemp" / script).string()};
    command.insert(command.end(), loop.arguments.begin(), loop.arguments.end());
    // The child leads a process group of its own, and run() forks the shell inside it. Killing the
    // group therefore ends the shell and what it started, not just this child. Parent and child
    // both call setpgid, so the group exists whichever of them runs first.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::_exit(run(command, dir / "Temperatur", env()));
    }
    ::setpgid(pid, pid);
    // Polls for 10 s at most (200 times 50 ms); at an interval of 0.1 s three lines normally take
    // far less.
    for (int i = 0; i < 200 && lines().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(-pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ASSERT_GE(lines().size(), 3U) << script;
    for (const std::string& line : lines()) EXPECT_EQ(field(line, 2), loop.sensor) << script;
  }
}

TEST_F(SensorScripts, TheKernelSensorIsReadWhenItsChecksumHolds) {
  struct Case {
    const char* name;
    std::string slave;
    const char* temperature;  // nullptr: no line
  };
  // The number after "t=" is in thousandths of a degree and is expected with two decimals: 23125
  // gives 23.12 and -10125 gives -10.12. A first line ending in NO, or a missing "t=", must leave
  // the log empty.
  const Case cases[] = {
      {"valid", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23125\n", "23.12"},
      {"below zero", "5e ff 4b 46 7f ff 02 10 d8 : crc=d8 YES\n5e ff 4b 46 7f ff 02 10 d8 t=-10125\n", "-10.12"},
      {"bad checksum", "72 01 4b 46 7f ff 0e 10 57 : crc=00 NO\n72 01 4b 46 7f ff 0e 10 57 t=23125\n", nullptr},
      {"no value", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57\n", nullptr},
  };
  for (const Case& c : cases) {
    // The previous case's sensor and log must go, or an invalid reading would seem to have
    // produced lines.
    fs::remove_all(dir / "w1");
    fs::remove(dir / "Temperatur/log.txt");
    dir.write("w1/28-0316a2795dff/w1_slave", c.slave);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::_exit(run({"/bin/sh", (dir / "Digitemp/Externe_Sensorsoftware.bat").string()}, dir.path(), env()));
    }
    ::setpgid(pid, pid);
    // A valid reading shows within a few rounds; an invalid one never.
    for (int i = 0; i < (c.temperature ? 200 : 10) && lines().size() < 2; ++i) {
      // A valid case waits up to 10 s. An invalid one waits 10 times 50 ms, half a second, which
      // is several rounds of the 0.1 s interval in which a wrong line could show.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (c.temperature == nullptr) {
      EXPECT_TRUE(lines().empty()) << c.name;
    } else {
      // Two lines show that the loop goes on after its first reading.
      ASSERT_GE(lines().size(), 2U) << c.name;
      EXPECT_EQ(field(lines()[0], 3), c.temperature) << c.name;
    }
  }
}

}  // namespace
}  // namespace treberon
