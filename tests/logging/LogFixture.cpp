/*
 * Builds the log texts and the program that the log tests run on. logLines() and momentAt() count
 * from the same start, so row i of a generated log lies at momentAt(i * stepSeconds), and expected
 * chart positions can be written that way. fileLines() reads back what the program wrote.
 */
#include "LogFixture.h"

#include <fstream>
#include <sstream>

namespace treberon::testing {
namespace {

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string logLines(int count, const std::function<SampleRow(int)>& row, int stepSeconds) {
  const LocalDateTime start{.year = 2016, .month = 3, .day = 5, .hour = 14};
  std::string out;
  for (int i = 0; i < count; ++i) {
    // The step is added in milliseconds and converted back, so long logs pass midnight and the end
    // of a month correctly. 1000LL keeps the product in 64 bits.
    const LocalDateTime t = LocalDateTime::fromCivilMs(start.toCivilMs() + 1000LL * stepSeconds * i);
    const SampleRow r = row ? row(i) : SampleRow{};
    out += two(t.day) + "." + two(t.month) + "." + std::to_string(t.year) + ";" + two(t.hour) + ":" + two(t.minute) +
           ":" + two(t.second) + ";" + std::to_string(r.heater) + ";" + std::to_string(r.stirrer) + ";" +
           std::to_string(r.pump) + ";" + std::to_string(r.call) + ";" + r.actual + ";" + r.target + ";\r\n";
  }
  return out;
}

double momentAt(int offsetSeconds) {
  const LocalDateTime start{.year = 2016, .month = 3, .day = 5, .hour = 14};
  return static_cast<double>(start.toCivilMs() / 1000 + offsetSeconds);
}

std::vector<std::string> fileLines(const std::filesystem::path& path) {
  // Binary mode leaves the CR LF as written. A missing file gives an empty list, just like an
  // empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> lines;
  std::string all = bytes.str();
  for (std::size_t pos = 0; pos < all.size();) {
    const auto end = all.find("\r\n", pos);
    // An unfinished last line is marked, so a comparison with the expected lines fails.
    if (end == std::string::npos) {
      lines.push_back(all.substr(pos) + "<no CR LF>");
      break;
    }
    lines.push_back(all.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

LogTest::LogTest() {
  // The folders and the help page are in place before FormCreate() runs.
  std::filesystem::create_directories(fx.dir / "log");
  std::filesystem::create_directories(fx.dir / "Help");
  fx.dir.write("Help/Help.html", "<html><body>Hilfe</body></html>");
  fx.program->FormCreate();
  // The brews here have no sensor feeding the temperature file: the
  // simulation gives them their temperature.
  f().get<Button>("Button20").click();
}

void LogTest::loadLog(const std::string& name, const std::string& bytes) {
  fx.dir.write("log/" + name, bytes);
  // The answer is set before the click that opens the dialog.
  fx.files.choose((logFolder() / name).string());
  f().get<BitBtn>("BitBtn12").click();
}

}  // namespace treberon::testing
