#include "XvfbServer.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace treberon::testing {
namespace {

// Xvfb writes the number of the display it took on a line of its own; its
// complaints about displays that another server holds come on the same
// output. The first complete line that is a number, or "".
std::string displayNumber(const std::filesystem::path& output) {
  std::ifstream in(output, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line) && !lines.eof()) {
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return line;
  }
  return "";
}

}  // namespace

XvfbServer::XvfbServer(const std::filesystem::path& output, int maxMs)
    : process_(std::make_unique<ChildProcess>(
          std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                   "-noreset"},
          std::map<std::string, std::optional<std::string>>{}, output)) {
  std::string number;
  if (waitUntil([&] { return !(number = displayNumber(output)).empty(); }, maxMs)) display_ = ":" + number;
}

}  // namespace treberon::testing
