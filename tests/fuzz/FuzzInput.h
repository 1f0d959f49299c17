#pragma once
// What every fuzz target shares: the input as text, and a check that ends
// the run loudly, so that the fuzzer keeps the input that broke a rule.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace treberon::fuzz {

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The targets' temp folders go to memory (/dev/shm) where the machine has
// it: a save's fsync costs nothing there, on a disk it is most of an input.
// An explicit TMPDIR is kept.
inline void useMemoryTempFolder() {
  std::error_code ec;
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec)) {
    ::setenv("TMPDIR", "/dev/shm", 0);
  }
}

// Aborts with the rule's text when it does not hold.
inline void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
  std::abort();
}

// As require, for two texts of lines: names the first line that differs.
inline void requireSameLines(const std::string& a, const std::string& b, const char* rule) {
  if (a == b) return;
  std::size_t line = 1, pos = 0;
  while (pos < a.size() && pos < b.size() && a[pos] == b[pos]) {
    if (a[pos] == '\n') ++line;
    ++pos;
  }
  const auto lineAt = [](const std::string& s, std::size_t at) {
    const std::size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return s.substr(from, s.find('\n', from) - from);
  };
  std::fprintf(stderr, "line %zu differs:\n  [%s]\n  [%s]\n", line, lineAt(a, pos).c_str(), lineAt(b, pos).c_str());
  require(false, rule);
}

}  // namespace treberon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
