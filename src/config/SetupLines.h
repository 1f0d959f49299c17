#pragma once
// The 112 lines of the SetupFile: position, key text, control and the rule
// by which the line is written and read.
#include <array>
#include <string_view>

namespace treberon::setup {

enum class LineKind {
  InstallFolder,  // line 1: "Standard" or a folder
  RelayFlag,      // on for any value but "0"
  Flag,           // on only for "1"
  List,           // the entry whose text equals the value (any case)
  Text,
  Password,       // kept in the secret store, the line holds an empty value
  Relais4Role,    // line 46
  StartMode,      // line 48: 1, 2 or 0
  FunctionName,   // lines 67 to 76: entries 1 to 10 of ZF_HA1
};

struct Line {
  std::string_view key;          // written before the value; ends with ";"
  LineKind kind;
  std::string_view control;      // the control the line belongs to (empty for 1, 46, 48)
  bool spacesCoded = false;
  // What the control takes when the line has no value; null when the table
  // gives a working copy only, or nothing.
  const char* fallback = nullptr;
  bool numberLine = false;       // a value that is not a number counts as missing
};

constexpr int kLineCount = 112;

// Line n (1 … 112) is kLines[n - 1].
extern const std::array<Line, kLineCount> kLines;

}  // namespace treberon::setup
