// The Arduino's whole trace in log/Arduino-Trace.log: every line in order,
// Windows-1252 with CR LF, appended across program starts, bounded, and a
// file that cannot be written leaves the link as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "core/NetworkDefaults.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "links/TraceFile.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> fileLines(const fs::path& path) {
  std::vector<std::string> lines;
  for (const auto& line : text::splitLines(fileio::readAll(path).value_or(""))) {
    lines.push_back(text::fromWindows1252(line));
  }
  return lines;
}

// A folder made read-only while it lives: by its mode for a user, by a
// read-only bind mount for root, who writes into any folder whatever its mode.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path dir) : dir_(std::move(dir)) {
    if (::geteuid() != 0) {
      moded_ = ::chmod(dir_.c_str(), 0555) == 0;
      return;
    }
    mounted_ = ::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    readOnly_ = mounted_ && ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() { end(); }
  bool made() const { return moded_ || readOnly_; }
  void end() {
    if (moded_) ::chmod(dir_.c_str(), 0755);
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    moded_ = mounted_ = readOnly_ = false;
  }

 private:
  fs::path dir_;
  bool moded_ = false;
  bool mounted_ = false;
  bool readOnly_ = false;
};

class ArduinoTraceFile : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    asSensorOnTheLan();
  }
  // The Arduino named by its address: each reading is one line.
  void asSensorOnTheLan() {
    f().get<Edit>("Edit96").setText(network::kLanHost);
    f().get<Edit>("Edit96").leave();
    choose("ComboBox38", "LAN / WLAN");
    choose("ComboBox39", "ARDUINO");
    ms(ArduinoLink::kSupervisionMs);
  }
  // One reading a second, each a line of the trace; what they traced.
  std::vector<std::string> readings(std::size_t count) {
    std::vector<std::string> traced;
    for (std::size_t i = 0; i < count; ++i) {
      ms(1000);
      fx.udp.deliver("T04." + numbers::formatInt(static_cast<std::int64_t>(i % 10)) + "t");
      traced.push_back(trace().back());
    }
    return traced;
  }
  fs::path file() const { return fx.dir / TraceFile::kFile; }
  std::size_t said(const std::string& line) { return static_cast<std::size_t>(std::count(trace().begin(), trace().end(), line)); }

  const std::string failedNote = std::string("Trace-Datei ") + TraceFile::kFile + " kann nicht geschrieben werden";
  const std::string againNote = std::string("Trace-Datei ") + TraceFile::kFile + " wird wieder geschrieben";
};

TEST_F(ArduinoTraceFile, EveryLineGoesToTheFileInOrderWhileTheTabKeepsTheLast) {
  const std::vector<std::string> before(trace().begin(), trace().end());
  const std::vector<std::string> read = readings(Memo::kMaxLines + 250);
  std::vector<std::string> expected{"--- 21.12.2026 04:05:08 ---"};
  expected.insert(expected.end(), before.begin(), before.end());
  expected.insert(expected.end(), read.begin(), read.end());
  const std::vector<std::string> lines = fileLines(file());
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_EQ(std::mismatch(lines.begin(), lines.end(), expected.begin()).first - lines.begin(),
            static_cast<std::ptrdiff_t>(lines.size())) << "the first line that differs";
  ASSERT_LE(trace().size(), Memo::kMaxLines);
  EXPECT_TRUE(std::equal(trace().begin(), trace().end(), expected.end() - static_cast<std::ptrdiff_t>(trace().size())));
  EXPECT_EQ(read.back(), "UDP-IN - 21.12.2026 05:32:37 - 04.9 °C");

  // Windows-1252 with CR LF, as the program's other files.
  const std::string bytes = fileio::readAll(file()).value_or("");
  EXPECT_TRUE(bytes.ends_with("05:32:37 - 04.9 \xB0" "C\r\n"));
  EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), expected.size());
  EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')), expected.size());
}

TEST_F(ArduinoTraceFile, TheNextRunAppendsAfterAMarkOfItsStart) {
  const std::vector<std::string> first = readings(3);
  fx.restart();
  fx.scheduler.setWallClock({2026, 12, 22, 9, 0, 0, 0});
  fx.program->FormCreate();
  asSensorOnTheLan();
  const std::vector<std::string> second = readings(2);
  const auto lines = fileLines(file());
  ASSERT_EQ(lines.size(), 1 + first.size() + 1 + second.size());
  EXPECT_EQ(lines[0], "--- 21.12.2026 04:05:08 ---");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4), first);
  EXPECT_EQ(lines[4], "--- 22.12.2026 09:00:02 ---");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), second);
}

TEST_F(ArduinoTraceFile, AReadOnlyLogFolderLeavesTheLinkAsItWasAndIsSaidOnce) {
  ReadOnlyFolder readOnly(fx.dir / "log");
  if (!readOnly.made()) GTEST_SKIP() << "the log folder cannot be made read-only here";
  const auto readingsBefore = s().ArduinoReadings;
  // A reading every 2 s (the link stays live) for five minutes: long enough
  // for the file to be tried again, several times.
  for (int i = 0; i < 150; ++i) {
    ms(2000);
    const std::string value = "04." + numbers::formatInt(i % 10);
    fx.udp.deliver("T" + value + "t");
    ASSERT_EQ(s().ArduinoTempText, value);
  }
  EXPECT_EQ(s().ArduinoReadings, readingsBefore + 150);
  EXPECT_EQ(said(failedNote), 1u);
  EXPECT_EQ(trace().back().rfind("UDP-IN - ", 0), 0u) << trace().back();
  EXPECT_FALSE(fs::exists(file()));

  // Writable again: the next try takes the file up and says so.
  readOnly.end();
  for (std::int64_t waited = 0; said(againNote) == 0 && waited <= TraceFile::kRetryMs; waited += 2000) {
    ms(2000);
    fx.udp.deliver("T04.5t");
  }
  ASSERT_EQ(trace().back(), againNote);
  const std::string reading = trace()[trace().size() - 2];
  const std::vector<std::string> lines = fileLines(file());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("--- 21.12.2026 04:1", 0), 0u) << "the mark of the file's start: " << lines[0];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), (std::vector<std::string>{reading, againNote}));
  readings(2);
  EXPECT_EQ(said(againNote), 1u);
  EXPECT_EQ(fileLines(file()).size(), 5u);
}

TEST(TraceFileOnItsOwn, StaysBoundedAndKeepsTheLinesBeforeBesideIt) {
  fakes::TempDir dir;
  fs::create_directories(dir / "log");
  Scheduler scheduler;
  scheduler.setWallClock({2026, 12, 21, 4, 5, 6, 0});
  const std::string programDir = dir.dir();
  constexpr std::int64_t kMax = 4096;
  TraceFile trace(scheduler, programDir, kMax);
  constexpr int kLines = 1000;  // about 30 bytes each: several files' worth
  for (int i = 0; i < kLines; ++i) ASSERT_EQ(trace.append("Zeile " + numbers::formatInt(i) + " - 12.5 °C"), std::nullopt);
  const fs::path current = dir / TraceFile::kFile;
  const fs::path previous = current.string() + TraceFile::kPreviousSuffix;
  ASSERT_EQ(trace.path(), current);
  EXPECT_LE(fs::file_size(current), static_cast<std::uintmax_t>(kMax));
  EXPECT_LE(fs::file_size(previous), static_cast<std::uintmax_t>(kMax));
  EXPECT_GT(fs::file_size(previous), static_cast<std::uintmax_t>(kMax - 64)) << "filled before the next began";
  // The two files hold the last lines, in order and without a gap.
  std::vector<std::string> both = fileLines(previous);
  for (const auto& line : fileLines(current)) both.push_back(line);
  const int first = kLines - static_cast<int>(both.size());
  ASSERT_GT(first, 0);
  for (std::size_t k = 0; k < both.size(); ++k) {
    ASSERT_EQ(both[k], "Zeile " + numbers::formatInt(first + static_cast<int>(k)) + " - 12.5 °C") << k;
  }
}

TEST(TraceFileOnItsOwn, ALinkWithoutAProgramFolderKeepsNoFile) {
  Scheduler scheduler;
  const std::string none;
  TraceFile trace(scheduler, none);
  EXPECT_EQ(trace.append("Connected"), std::nullopt);
  EXPECT_TRUE(trace.path().empty());
}

}  // namespace
}  // namespace treberon
