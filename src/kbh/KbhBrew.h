#pragma once
// One brew as the import reads it, whatever program or schema it comes
// from: the listing and every conversion work on this record alone.
#include <optional>
#include <string>
#include <vector>

namespace treberon::kbh {

// What the brewer does before a rest that the kettle cannot do alone.
enum class RestKind { Temperature, Infusion, Decoction };

struct KbhRest {
  std::string name;          // UTF-8, whole
  std::string tempText;      // °C, a whole number once the brew is checked
  std::string durationText;  // minutes, likewise
  RestKind kind = RestKind::Temperature;
  std::string call;  // infusion or decoction: the brewer's task, in German
};

// A hop or another boil addition (Irish moss, sugar, spices).
struct KbhHop {
  std::string amountText;  // in `unit`, at most two decimals
  std::string name;
  double zeitMin = 0;  // minutes before the end of the boil
  std::string unit = "g";
  std::string note;  // said after the name, e.g. a steep time
};

// A part with a field error holds what was read before the failure; a part
// not read at all lies behind a database error that ended the reading.
enum class PartState { Read, FieldError, NotRead };
template <typename T>
struct ReadPart {
  T value{};
  PartState state = PartState::NotRead;
  bool read() const { return state != PartState::NotRead; }
};

struct KbhBrew {
  std::string id;
  std::string name;
  ReadPart<double> mashInC;
  ReadPart<std::vector<KbhRest>> rests;
  ReadPart<double> boilMin;
  ReadPart<std::vector<KbhHop>> firstWortHops;  // in the order read
  ReadPart<std::vector<KbhHop>> additions;      // latest Zeit first
  ReadPart<double> postIsomerisationMin;
  // Added at knock-out (aroma and whirlpool hops), in the order read.
  std::vector<KbhHop> knockOut;
  // What the listing says about the conversion: rounded values, steps
  // that are left out or do not fit.
  std::vector<std::string> notes;
  // Why no recipe may be built from the brew, each naming the brew, the
  // record and the field; empty when it converts.
  std::vector<std::string> errors;
  // Why no boil plan (nor a combined recipe) may be built.
  std::vector<std::string> boilErrors;
};

// The brew at one position of a file's filtered brews.
struct BrewSelection {
  // False when the file holds nothing to list: the fields keep what they
  // show.
  bool listed = false;
  std::size_t total = 0;
  std::size_t index = 0;  // clamped to the brews there are
  KbhBrew brew;           // when total > 0
  // The messages for the brewer, in the order they arose.
  std::vector<std::string> notices;
};

}  // namespace treberon::kbh
