#pragma once
// A program folder of its own for the real treberon: the binary, a Setup
// that switches the loads through batch files, and off-files that each
// note their run in one file.
#include <filesystem>
#include <string>

#include "fakes/TempDir.h"

namespace treberon::testing {

class BatchProgramFolder {
 public:
  // With the password file there, the program starts without a message
  // about the missing password store.
  explicit BatchProgramFolder(bool passwordFile = true);

  std::filesystem::path executable() const { return dir / "treberon"; }
  std::string configFolder() const { return (dir / "config").string(); }
  std::filesystem::path outputFile() const { return dir / "output.txt"; }
  std::string output() const { return dir.read("output.txt"); }
  // How often all four off-files have run.
  int completeOffRuns() const;

  fakes::TempDir dir;
};

}  // namespace treberon::testing
