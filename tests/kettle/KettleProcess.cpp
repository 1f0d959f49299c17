/*
 * Starts the kettle program with its output going to a file in a temp folder, and answers
 * questions about that output by reading the whole file anew each time. The waiting methods poll
 * through spinUntil, so Qt events are still handled meanwhile.
 */
#include "KettleProcess.h"

#include <fstream>
#include <sstream>

namespace treberon::kettle {

KettleProcess::KettleProcess(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{TREBERON_KETTLE_EXE};
  command.insert(command.end(), arguments.begin(), arguments.end());
  process_ = std::make_unique<testing::ChildProcess>(command, std::map<std::string, std::optional<std::string>>{},
                                                     dir_ / "output.txt");
}

std::vector<std::string> KettleProcess::lines() const {
  std::ifstream in(dir_ / "output.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Lines written before the call count as well. If none starts with `prefix` within maxMs, the
// result is empty.
std::string KettleProcess::valueAfter(const std::string& prefix, int maxMs) {
  std::string value;
  spinUntil(
      [&] {
        for (const auto& line : lines()) {
          if (line.rfind(prefix, 0) == 0) {
            value = line.substr(prefix.size());
            return true;
          }
        }
        return false;
      },
      maxMs);
  return value;
}

bool KettleProcess::saysFromNow(const std::string& text, int maxMs) {
  // The count is taken before the waiting starts, so an older line with the same text cannot
  // satisfy the call.
  const std::size_t seen = lines().size();
  return spinUntil(
      [&] {
        const auto all = lines();
        for (std::size_t i = seen; i < all.size(); ++i) {
          if (all[i].find(text) != std::string::npos) return true;
        }
        return false;
      },
      maxMs);
}

}  // namespace treberon::kettle
