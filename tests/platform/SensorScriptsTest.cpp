// The shipped sensor batch files, run for real against a fake digitemp
// and a fake 1-Wire folder. A reading that is no temperature of the sensor
// must append nothing: treberon heats on the last line.
#include <fcntl.h>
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

// Runs a script in `folder` with extra environment; its exit status. With
// `errors`, its standard error goes to that file.
int run(const std::vector<std::string>& command, const fs::path& folder,
        const std::map<std::string, std::string>& environment, const fs::path& errors = {}) {
  // The child must never return into the test: it leaves through execv or _exit, and _exit runs no
  // exit handlers and flushes no buffers copied from the parent.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // 126 marks a failure before the script could start, 127 a failed execv, as in the shell's
    // convention.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    if (!errors.empty()) {
      // O_APPEND keeps what earlier runs wrote, so a test that starts several scripts removes the
      // file between them.
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(126);
      ::close(fd);
    }
    // These come on top of the inherited environment and replace variables of the same name, PATH
    // among them; execv hands the result to the script.
    for (const auto& [key, value] : environment) ::setenv(key.c_str(), value.c_str(), 1);
    // The pointers lead into the strings of command, which live until execv replaces the process.
    // execv does not search PATH, so command[0] has to be a path to an executable file.
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A script that ends with exit 2 gives 2; one ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test its own copy of the shipped scripts in a temporary folder, with fake tools and
// device files beside them. The scripts are steered through the environment from env(), and the
// tests judge them by exit status, by the lines in Temperatur/log.txt and by what the fakes note
// in tool.log.
class SensorScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TREBERON_SHIPPED_DIR "/Digitemp", dir / "Digitemp");
    fs::copy(TREBERON_SHIPPED_DIR "/digitemp17", dir / "digitemp17");
    fs::create_directories(dir / "Temperatur");
    fs::create_directories(dir / "dev");
    fs::create_directories(dir / "bin");
    // Plain files stand in for the serial devices. There is no ttyUSB0, which makes port 1 the
    // case for ttyACM0.
    std::ofstream(dir / "dev/ttyUSB2").put('\n');
    std::ofstream(dir / "dev/ttyACM0").put('\n');
    // The fake digitemp: "-i" writes the bus's sensors, "-t n" reads sensor n
    // of them (or prints FAKE_READING when that is set) and says which device
    // and tool it was asked for.
    writeTool("digitemp_DS9097U");
    // Both names are needed: the scripts in Digitemp call the DS9097U tool, those in digitemp17
    // the DS9097 one.
    writeTool("digitemp_DS9097");
  }
  // Writes a shell script that notes its own name and the device in FAKE_LOG. A reading without a
  // filled configuration file ends with status 3, so a script that skips the "-i" call first
  // fails. Sensor 1 answers with a leading blank, which must not reach the temperature file.
  void writeTool(const std::string& name) {
    // ${FAKE_READING+set} tells an empty variable from an unset one, so a test can have the tool
    // print an empty line.
    dir.write("bin/" + name,
              "#!/bin/sh\n"
              "device=''; sensor=''; init=0; conf=''\n"
              "while [ $# -gt 0 ]; do case \"$1\" in -s) device=$2; shift;; -c) conf=$2; shift;; "
              "-t) sensor=$2; shift;; -i) init=1;; esac; shift; done\n"
              "echo \"" + name + " $device\" >> \"$FAKE_LOG\"\n"
              "if [ $init = 1 ]; then echo sensors > \"$conf\"; exit 0; fi\n"
              "[ -s \"$conf\" ] || exit 3\n"
              "if [ -n \"${FAKE_READING+set}\" ]; then printf '%s\\n' \"$FAKE_READING\"; exit 0; fi\n"
              "case \"$sensor\" in 0) echo 21.50;; 1) echo ' 64.25';; *) echo 'Error reading'; exit 1;; esac\n");
    fs::permissions(dir / ("bin/" + name), fs::perms::owner_all);
  }
  // The fakes' folder leads PATH and so hides an installed digitemp, while the system folders stay
  // for the shell's own tools. The interval of 0.1 seconds lets a loop make several rounds within
  // a test. The map is returned by value, so a test may change its copy.
  std::map<std::string, std::string> env() {
    return {{"PATH", (dir / "bin").string() + ":/usr/bin:/bin"},
            {"TREBERON_DEVICE_FOLDER", (dir / "dev").string()},
            {"TREBERON_W1_DEVICES", (dir / "w1").string()},
            {"TREBERON_SENSOR_INTERVAL", "0.1"},
            {"FAKE_LOG", (dir / "tool.log").string()}};
  }
  // A file that was never created counts as no lines, so a test can remove the log and still ask
  // for its lines.
  std::vector<std::string> lines() {
    const auto bytes = fileio::readAll(dir / "Temperatur/log.txt");
    return bytes ? text::splitLines(*bytes) : std::vector<std::string>{};
  }
  // Fields count from 0: date, time, sensor, temperature. The index is not checked, so the line
  // must have more than i fields.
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
  // Port n is expected at ttyUSB(n-1): port 3 at ttyUSB2, port 5 at ttyUSB4, even though no such
  // file exists. Port 1 is expected at ttyACM0.
  const Case cases[] = {{"Digitemp", "3", "0", "21.50", "digitemp_DS9097U /dev/ttyUSB2"},
                        {"Digitemp", "1", "1", "64.25", "digitemp_DS9097U /dev/ttyACM0"},
                        {"digitemp17", "5", "0", "21.50", "digitemp_DS9097 /dev/ttyUSB4"}};
  // The log is not removed between the cases, so it must grow to 1, 2 and 3 lines; a script that
  // overwrote it would fail at the second case.
  std::size_t count = 0;
  for (const Case& c : cases) {
    const fs::path folder = dir / c.folder;
    ASSERT_EQ(run({(folder / "digitemp_one.bat").string(), c.port, c.sensor}, folder, env()), 0) << c.folder;
    ASSERT_EQ(lines().size(), ++count);
    const std::string line = lines().back();
    EXPECT_EQ(text::splitDelimited(line).size(), 4U) << line;  // date, time, sensor, temperature
    EXPECT_EQ(field(line, 2), c.sensor);
    EXPECT_EQ(field(line, 3), c.temperature);
    // Puts the test's device folder in place of "/dev", so "digitemp_DS9097U /dev/ttyUSB2" becomes
    // the same tool with ttyUSB2 below the temporary folder.
    const std::string expectedTool = std::string(c.asked).replace(std::string(c.asked).find("/dev"), 4,
                                                                   (dir / "dev").string());
    EXPECT_NE(toolLog().find(expectedTool), std::string::npos) << toolLog();
  }
  const auto bytes = fileio::readAll(dir / "Temperatur/log.txt");
  // The last line has its line end too, so the next measurement starts on a line of its own.
  EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n");
}

TEST_F(SensorScripts, NoToolNoSensorOrBadArgumentsAppendNothingAndFail) {
  const fs::path folder = dir / "Digitemp";
  const std::string one = (folder / "digitemp_one.bat").string();
  EXPECT_NE(run({one, "1", "4"}, folder, env()), 0);      // no such sensor
  EXPECT_NE(run({one, "x", "0"}, folder, env()), 0);      // no port number
  EXPECT_NE(run({one, "1"}, folder, env()), 0);           // no sensor number
  // The tool is missing (a name no machine has: the real digitemp may be installed).
  auto noTool = env();
  // DIGITEMP takes precedence over the tool the script would choose, and 127 is the shell's status
  // for a command not found.
  noTool["DIGITEMP"] = "treberon-digitemp-not-installed";
  EXPECT_EQ(run({one, "1", "0"}, folder, noTool), 127);
  // Nothing removed the log in between, so this one check covers all the runs above.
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
    fs::remove(dir / "Temperatur/log.txt");
    std::vector<std::string> command = {"/bin/sh", (dir / "Digitemp" / script).string()};
    command.insert(command.end(), loop.arguments.begin(), loop.arguments.end());
    // The child leads a process group of its own, and the script that run() forks stays in it. The
    // kill of -pid therefore ends the loop and its children; ending the child alone would leave
    // the script appending. Parent and child both call setpgid because either may run first, and
    // the group must exist before the kill.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::_exit(run(command, dir / "Temperatur", env()));
    }
    ::setpgid(pid, pid);
    // Waits at most 200 times 50 ms, ten seconds, and stops as soon as three lines show that the
    // script really loops.
    for (int i = 0; i < 200 && lines().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(-pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ASSERT_GE(lines().size(), 3U) << script;
    for (const std::string& line : lines()) EXPECT_EQ(field(line, 2), loop.sensor) << script;
  }
}

TEST_F(SensorScripts, OnlyAReadingInTheSensorsRangeIsAppended) {
  // What digitemp prints for the sensor (and exits 0), and what the temperature file gets.
  struct Case {
    const char* printed;
    const char* temperature;  // nullptr: no line
  };
  // Both ends of the range, -55.00 and 125.00, are accepted. 125.06 and -55.06 lie one sensor step
  // of 0.0625 degrees beyond them, cut to two places. The rest are texts that are no plain decimal
  // number, such as a lone sign or a comma in place of the point.
  const Case cases[] = {
      {"21.50", "21.50"},    {"-10.25", "-10.25"}, {"0.00", "0.00"},  {"125.00", "125.00"},
      {"-55.00", "-55.00"},  {"85.00", "85.00"},   // the power-on value: treberon handles it
      {"130.00", nullptr},   {"125.06", nullptr},  {"-55.06", nullptr}, {"-127.00", nullptr},
      {"", nullptr},         {"-", nullptr},       {".", nullptr},      {"1-2", nullptr},
      {"21,50", nullptr},    {"Error reading", nullptr},
  };
  for (const char* folderName : {"Digitemp", "digitemp17"}) {
    const fs::path folder = dir / folderName;
    for (const Case& c : cases) {
      fs::remove(dir / "Temperatur/log.txt");
      auto environment = env();
      // Set even for the empty text: the fake then prints an empty line, where an unset variable
      // would make it answer 21.50.
      environment["FAKE_READING"] = c.printed;
      const int status = run({(folder / "digitemp_one.bat").string(), "1", "0"}, folder, environment);
      if (c.temperature == nullptr) {
        // The fake itself ends with 0 here, so the failing status has to come from the script's
        // own check of the reading.
        EXPECT_NE(status, 0) << folderName << " '" << c.printed << "'";
        EXPECT_TRUE(lines().empty()) << folderName << " '" << c.printed << "'";
      } else {
        EXPECT_EQ(status, 0) << folderName << " '" << c.printed << "'";
        ASSERT_EQ(lines().size(), 1U) << folderName << " '" << c.printed << "'";
        EXPECT_EQ(field(lines()[0], 3), c.temperature) << folderName;
      }
    }
  }
}

TEST_F(SensorScripts, TheKernelSensorIsReadOnlyWhenItsReadingHolds) {
  // w1_slave as the kernel's w1-therm writes it, and what the temperature file gets.
  struct Case {
    const char* name;
    std::string slave;
    const char* temperature;  // nullptr: no line
  };
  const std::string good = "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23125\n";
  // Changes the number after "t=" alone and keeps the CRC line at YES, so a refusal of such a case
  // can come from the range and not from the checksum.
  const auto reading = [](const std::string& t) {
    return "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=" + t + "\n";
  };
  // The kernel gives thousandths of a degree: 23125 is expected as 23.12 and -10125 as -10.12. The
  // cut texts imitate a file read half-way. "t=23" has a YES before it and lies within the range,
  // so its missing line end is the one sign that digits are lacking.
  const Case cases[] = {
      {"good reading", good, "23.12"},
      {"below zero", "5e ff 4b 46 7f ff 02 10 d8 : crc=d8 YES\n5e ff 4b 46 7f ff 02 10 d8 t=-10125\n", "-10.12"},
      {"upper end of the range", reading("125000"), "125.00"},
      {"lower end of the range", reading("-55000"), "-55.00"},
      // 85 °C is what a sensor says before its first conversion: treberon itself handles it.
      {"power-on value", "50 05 4b 46 7f ff 0c 10 1c : crc=1c YES\n50 05 4b 46 7f ff 0c 10 1c t=85000\n", "85.00"},
      // A data line shorted to ground reads nine zero bytes, whose CRC-8 is 0: the kernel says YES.
      {"all-zero scratchpad", "00 00 00 00 00 00 00 00 00 : crc=00 YES\n00 00 00 00 00 00 00 00 00 t=0\n", nullptr},
      {"crc NO", "72 01 4b 46 7f ff 0e 10 57 : crc=00 NO\n72 01 4b 46 7f ff 0e 10 57 t=23125\n", nullptr},
      {"t=-127000", reading("-127000"), nullptr},
      {"t=130000", reading("130000"), nullptr},
      {"just above the range", reading("125062"), nullptr},
      {"just below the range", reading("-55062"), nullptr},
      {"no value", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57\n", nullptr},
      {"truncated after line 1", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n", nullptr},
      {"truncated in line 2", good.substr(0, good.find("t=") - 4), nullptr},
      {"truncated in the number", good.substr(0, good.size() - 4), nullptr},  // "t=23", would be 0.02
      {"truncated in line 1", good.substr(0, 20), nullptr},
      {"empty", "", nullptr},
  };
  for (const Case& c : cases) {
    // Removes what the previous case left; old lines or refusals would end the wait below at once
    // and be taken for this case's result.
    fs::remove_all(dir / "w1");
    fs::remove(dir / "Temperatur/log.txt");
    fs::remove(dir / "errors.txt");
    dir.write("w1/28-0316a2795dff/w1_slave", c.slave);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::_exit(run({"/bin/sh", (dir / "Digitemp/Externe_Sensorsoftware.bat").string()}, dir.path(), env(),
                  dir / "errors.txt"));
    }
    ::setpgid(pid, pid);
    // A good reading shows as lines; a refused one as refusals, one a round, and no line.
    const auto refusals = [&] {
      const std::string errors = fileio::readAll(dir / "errors.txt").value_or("");
      std::size_t n = 0;
      // Goes on one character behind the last hit until find() gives npos, so the count is the
      // number of refusals in the file so far.
      for (std::size_t at = errors.find("nichts angehaengt"); at != std::string::npos;
           at = errors.find("nichts angehaengt", at + 1)) {
        ++n;
      }
      return n;
    };
    // Either sign ends the wait, so a bad reading that is wrongly appended twice does not cost the
    // full ten seconds but goes straight to the checks.
    for (int i = 0; i < 200 && lines().size() < 2 && refusals() < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    if (c.temperature == nullptr) {
      // Three refusals also show that the script outlives a bad reading and tries again.
      EXPECT_GE(refusals(), 3U) << c.name;
      // The message after << is evaluated when the check fails, and then there is a line, so
      // front() is not called on an empty list.
      EXPECT_TRUE(lines().empty()) << c.name << ": " << lines().front();
    } else {
      ASSERT_GE(lines().size(), 2U) << c.name << ": " << fileio::readAll(dir / "errors.txt").value_or("");
      for (const std::string& line : lines()) EXPECT_EQ(field(line, 3), c.temperature) << c.name;
    }
  }
}


// Runs Externe_Sensorsoftware.bat with extra variables until it has appended
// `lines` lines (or said `said` in its errors); its exit status when it ended
// by itself, else -1.
class KernelScript : public SensorScripts {
 protected:
  // Looks every 50 ms, for ten seconds at most. -1 means that the script was still running and was
  // ended here, whether or not the wanted lines came, so callers check lines() and errors()
  // themselves. A script's own exit 2 passes through run() and the child's _exit and arrives as 2.
  int runUntil(const std::map<std::string, std::string>& extra, std::size_t wantedLines, const std::string& said = {}) {
    auto environment = env();
    // Assigning by key lets a test replace a value of env(), such as the interval of 0.1 by "abc".
    for (const auto& [key, value] : extra) environment[key] = value;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::_exit(run({"/bin/sh", (dir / "Digitemp/Externe_Sensorsoftware.bat").string()}, dir.path(), environment,
                  dir / "errors.txt"));
    }
    ::setpgid(pid, pid);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
      // WNOHANG gives 0 while the child lives. Asking before the lines are counted makes sure that
      // a script that ended by itself is reported with its status, and it is reaped here, so no
      // signal goes to a pid already given back.
      if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      // Both conditions must hold. With wantedLines 0 the text alone decides, with an empty `said`
      // the lines alone.
      if (lines().size() >= wantedLines && (said.empty() || errors().find(said) != std::string::npos)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  std::string errors() { return fileio::readAll(dir / "errors.txt").value_or(""); }
  // Two sensors with different temperatures, so the value in the log tells which was read: 10.00
  // from the one whose name sorts first, 23.00 from the other.
  void sensors() {
    dir.write("w1/28-00000a1b2c3d/w1_slave", "a0 00 4b 46 7f ff 0c 10 5c : crc=5c YES\na0 00 4b 46 7f ff 0c 10 5c t=10000\n");
    dir.write("w1/28-0316a2795dff/w1_slave", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23000\n");
  }
};

TEST_F(KernelScript, TheSensorAndTheOffsetChosenInTheProgramAreRead) {
  sensors();
  struct Case {
    std::map<std::string, std::string> variables;
    const char* temperature;
  };
  // The offset is added to the reading: 23.00 - 0.3 gives 22.70, 10.00 + 1.5 gives 11.50. "5"
  // checks an offset without decimals.
  const Case cases[] = {
      {{}, "10.00"},  // the first found
      {{{"TREBERON_W1_SENSOR", "28-0316a2795dff"}}, "23.00"},
      {{{"TREBERON_W1_SENSOR", "28-0316a2795dff"}, {"TREBERON_SENSOR_OFFSET", "-0.3"}}, "22.70"},
      {{{"TREBERON_SENSOR_OFFSET", "1.5"}}, "11.50"},
      {{{"TREBERON_SENSOR_OFFSET", "5"}}, "15.00"},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "Temperatur/log.txt");
    fs::remove(dir / "errors.txt");
    EXPECT_EQ(runUntil(c.variables, 2), -1) << c.temperature << ": " << errors();
    ASSERT_GE(lines().size(), 2U) << c.temperature << ": " << errors();
    for (const std::string& line : lines()) EXPECT_EQ(field(line, 3), c.temperature);
    // Valid sensor names and offsets must pass without a word in the log.
    EXPECT_EQ(errors(), "") << c.temperature;
  }
}

TEST_F(KernelScript, TheRangeHoldsForTheSensorsOwnValue) {
  dir.write("w1/28-0316a2795dff/w1_slave", "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=125000\n");
  EXPECT_EQ(runUntil({{"TREBERON_SENSOR_OFFSET", "0.5"}}, 1), -1);
  ASSERT_GE(lines().size(), 1U);
  // 125.00 passes at the upper end of the range, and the offset then makes it 125.50. A check made
  // after the addition would have refused it.
  EXPECT_EQ(field(lines()[0], 3), "125.50");
}

TEST_F(KernelScript, AChosenSensorThatIsNotThereAppendsNothing) {
  sensors();
  // Two other sensors are present, and the script must not take one of them instead. -1 says that
  // it keeps running and looking.
  EXPECT_EQ(runUntil({{"TREBERON_W1_SENSOR", "28-000000000001"}}, 0, "nicht gefunden"), -1);
  EXPECT_TRUE(lines().empty());
  EXPECT_NE(errors().find("DS18B20 28-000000000001 nicht gefunden unter " + (dir / "w1").string()), std::string::npos)
      << errors();
  // The lines of the log say when.
  EXPECT_EQ(errors()[2], '.') << errors();
}

TEST_F(KernelScript, NoSensorSaysWhatToCheck) {
  EXPECT_EQ(runUntil({}, 0, "kein DS18B20"), -1);
  EXPECT_NE(errors().find("kein DS18B20 unter " + (dir / "w1").string() + " (w1-gpio geladen? 4,7 kOhm Pull-up?)"),
            std::string::npos)
      << errors();
}

TEST_F(KernelScript, ANameThatIsNoSensorEndsTheScript) {
  sensors();
  // Paths, a bare prefix, another family code and a name with a blank: "28-../../etc" shows that
  // the right beginning is not enough.
  for (const char* name : {"../../etc", "28-../../etc", "28-", "10-000802b4ed21", "28-a b"}) {
    fs::remove(dir / "errors.txt");
    // Unlike a sensor that is absent, a name that can never be valid ends the script with status
    // 2.
    EXPECT_EQ(runUntil({{"TREBERON_W1_SENSOR", name}}, 1), 2) << name;
    EXPECT_NE(errors().find("ungueltiger Sensorname"), std::string::npos) << name << ": " << errors();
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(KernelScript, AnOddIntervalOrOffsetIsSaidAndReplaced) {
  sensors();
  // One line is all that is waited for, because the replaced interval is 5 seconds and a second
  // line would have to wait that long.
  EXPECT_EQ(runUntil({{"TREBERON_SENSOR_INTERVAL", "abc"}, {"TREBERON_SENSOR_OFFSET", "9"}}, 1, "Korrektur"), -1);
  EXPECT_NE(errors().find("ungueltiger Takt 'abc', es gelten 5 Sekunden"), std::string::npos) << errors();
  EXPECT_NE(errors().find("ungueltige Korrektur '9', es gilt 0"), std::string::npos) << errors();
  ASSERT_GE(lines().size(), 1U);
  // The refused offset counts as 0; had the 9 been applied, the line would say 19.00.
  EXPECT_EQ(field(lines()[0], 3), "10.00");
}

TEST_F(SensorScripts, DigitempsOwnErrorsAreSaid) {
  auto environment = env();
  environment["FAKE_READING"] = "Error 8: Open COM Failed";
  // The fake prints it on its output, as digitemp does, but with status 0; a failed run:
  dir.write("bin/digitemp_failing",
            "#!/bin/sh\ncase \"$*\" in *-i*) echo 'Error 8: Open COM Failed'; echo 'Error 24: Failed to initialize';"
            " exit 1;; esac\n");
  fs::permissions(dir / "bin/digitemp_failing", fs::perms::owner_all);
  // This tool fails already at the "-i" call, so the script has to report the bus and not a
  // reading.
  environment["DIGITEMP"] = "digitemp_failing";
  const fs::path folder = dir / "Digitemp";
  EXPECT_EQ(run({(folder / "digitemp_one.bat").string(), "1", "0"}, folder, environment, dir / "errors.txt"), 1);
  const std::string errors = fileio::readAll(dir / "errors.txt").value_or("");
  // The tool's two lines of output are expected in one message, joined by a blank.
  EXPECT_NE(errors.find("digitemp_one: kein Bus an " + (dir / "dev/ttyACM0").string() +
                        ": Error 8: Open COM Failed Error 24: Failed to initialize"),
            std::string::npos)
      << errors;
  EXPECT_FALSE(fs::exists(folder / "digitemp-COM1.conf"));  // searched again next time
  EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace treberon
