/*
 * Finds the DS18B20 folders below a device folder and turns the text of each w1_slave into
 * thousandths of a degree or a German reason for refusing it. readW1Sensors collects and sorts the
 * ids, then reads the files one after another and passes their content to parseW1Slave. The parser
 * checks from the outside in: complete lines, the checksum line, the scratchpad bytes, and the
 * number last. One unreadable sensor keeps its place in the result with its refusal and does not
 * stop the others.
 */
#include "links/W1Sensors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

namespace treberon {
namespace {

// w1_slave holds two lines of about 40 bytes; more is no w1_slave.
constexpr std::size_t kMaxBytes = 512;

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool isHexByte(std::string_view s) {
  return s.size() == 2 && std::isxdigit(static_cast<unsigned char>(s[0])) != 0 &&
         std::isxdigit(static_cast<unsigned char>(s[1])) != 0;
}

// The nine scratchpad bytes at the start of a line; nothing when they are not bytes.
std::optional<bool> allZeroBytes(const std::vector<std::string_view>& f) {
  bool zero = true;
  // Reads f[0] to f[8] without a size check, so callers must first make sure of at least nine
  // fields.
  for (std::size_t i = 0; i < 9; ++i) {
    if (!isHexByte(f[i])) return std::nullopt;
    if (f[i] != "00") zero = false;
  }
  return zero;
}

W1Value refused(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

W1Value parseW1Slave(std::string_view content) {
  // Whole only with the end of its second line: "t=23" of "t=23125" would read 0.023.
  const std::size_t firstEnd = content.find('\n');
  if (firstEnd == std::string_view::npos) return refused(content.empty() ? "kein Messwert" : "abgeschnitten");
  const std::size_t secondEnd = content.find('\n', firstEnd + 1);
  if (secondEnd == std::string_view::npos) {
    // A first line with nothing after it counts as no reading; a second line that was begun but
    // not ended counts as cut short.
    return refused(firstEnd + 1 == content.size() ? "kein Messwert" : "abgeschnitten");
  }
  const auto first = fields(content.substr(0, firstEnd));
  const auto second = fields(content.substr(firstEnd + 1, secondEnd - firstEnd - 1));

  // Twelve fields are expected: nine bytes, the colon, "crc=" with two hex digits, and the
  // verdict. The size is tested first, which makes the indexing after it valid.
  if (first.size() != 12 || first[9] != ":" || first[10].size() != 6 || first[10].substr(0, 4) != "crc=" ||
      !isHexByte(first[10].substr(4))) {
    return refused("keine Prüfsummenzeile");
  }
  if (first[11] != "YES") return refused("Prüfsumme falsch");
  const auto zero = allZeroBytes(first);
  if (!zero) return refused("kein Sensorspeicher");
  if (*zero) return refused("nur Nullen gelesen (Datenleitung kurzgeschlossen?)");

  if (second.size() != 10 || second[9].substr(0, 2) != "t=") return refused("kein Messwert");
  // This tests whether there is a result, not its value: the second line must hold nine hex bytes,
  // but zeros are refused only by the check on the first line.
  if (!allZeroBytes(second)) return refused("kein Sensorspeicher");
  const std::string_view number = second[9].substr(2);
  const std::size_t digitsFrom = !number.empty() && number[0] == '-' ? 1 : 0;
  if (number.size() == digitsFrom ||
      !std::all_of(number.begin() + static_cast<std::ptrdiff_t>(digitsFrom), number.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return refused("kein Messwert");
  }
  long long milli = 0;
  // The text is known to be digits with an optional minus, so an error here means a number too
  // large for the type. It gets the same refusal as one out of range, such as 125001.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), milli);
  if (error != std::errc() || end != number.data() + number.size() || milli < -55000 || milli > 125000) {
    return refused("Wert außerhalb -55 bis 125 °C");
  }
  return {static_cast<int>(milli), {}};
}

bool isW1SensorId(std::string_view id) {
  return id.size() > 3 && id.size() <= 32 && id.substr(0, 3) == "28-" &&
         std::all_of(id.begin() + 3, id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

W1Scan readW1Sensors(const std::filesystem::path& folder) {
  W1Scan scan;
  scan.folder = folder;
  std::error_code ec;
  scan.folderFound = std::filesystem::is_directory(folder, ec);
  if (!scan.folderFound) return scan;
  std::vector<std::string> ids;
  // An error while listing ends the loop, and the ids gathered so far are still read.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (isW1SensorId(name)) ids.push_back(name);
  }
  // The directory gives its entries in no fixed order; sorting keeps the first found the same from
  // scan to scan.
  std::sort(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    W1Sensor sensor{id, {}};
    std::ifstream in(folder / id / "w1_slave", std::ios::binary);
    if (!in) {
      sensor.value = refused("nicht lesbar");
    } else {
      std::string content(kMaxBytes, '\0');
      in.read(content.data(), static_cast<std::streamsize>(content.size()));
      // A file shorter than the buffer sets the stream's eof and fail bits, which is normal here.
      // The content is cut to the bytes that arrived, and only bad() counts as a read error.
      content.resize(static_cast<std::size_t>(in.gcount()));
      sensor.value = in.bad() ? refused("nicht lesbar") : parseW1Slave(content);
    }
    scan.sensors.push_back(std::move(sensor));
  }
  return scan;
}

}  // namespace treberon
