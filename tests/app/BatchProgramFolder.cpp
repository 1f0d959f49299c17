/*
 * Builds a program folder in a temporary directory and later reads back what the program did
 * there. The constructor places the binary, rewrites the factory setup so that the off commands
 * point at generated scripts, and writes those scripts. Each script appends its load's name to one
 * shared file, which completeOffRuns() counts.
 */
#include "BatchProgramFolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace treberon::testing {
namespace {

constexpr std::array<const char*, 4> kLoads = {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"};

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

BatchProgramFolder::BatchProgramFolder(bool passwordFile) {
  std::error_code ec;
  std::filesystem::create_hard_link(TREBERON_EXE, executable(), ec);
  // A hard link fails across file systems, for example; the copy then takes its place and throws
  // if it fails too.
  if (ec) std::filesystem::copy_file(TREBERON_EXE, executable());

  // The factory setup, switched to the batch files of this folder.
  std::istringstream factory(readFile(TREBERON_FACTORY_SETUP));
  std::string setup;
  for (std::string line; std::getline(factory, line, '\n');) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Keeps all up to the last semicolon and replaces what follows: a line ending in "BATCH";0
    // ends in "BATCH";1.
    if (line.find("\"BATCH\";") != std::string::npos) line = line.substr(0, line.rfind(';') + 1) + "1";
    for (const char* load : kLoads) {
      const std::string key = std::string("Batch-") + load + "-Aus;";
      if (line.rfind(key, 0) == 0) line = key + (dir / "Batch" / (std::string(load) + "-Aus.sh")).string();
    }
    setup += line + "\r\n";
  }
  dir.write("Setup/Setup.txt", setup);

  for (const char* load : kLoads) {
    const std::string name = std::string("Batch/") + load + "-Aus.sh";
    dir.write(name, std::string("#!/bin/sh\necho ") + load + " >> '" + (dir / "off-runs.txt").string() + "'\n");
    // The program can run the script only with the execute permission.
    std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
  }
  if (passwordFile) dir.write("config/treberon/passwords", "");
}

int BatchProgramFolder::completeOffRuns() const {
  std::map<std::string, int> runs;
  std::istringstream lines(readFile(dir / "off-runs.txt"));
  for (std::string line; std::getline(lines, line);) ++runs[line];
  int complete = 1 << 30;
  // The slowest load decides: counts of 2, 2, 2 and 1 give 1. A load without a line counts as 0,
  // as does a file not yet written.
  for (const char* load : kLoads) complete = std::min(complete, runs[load]);
  return complete;
}

}  // namespace treberon::testing
