#pragma once
// One brew as the import reads it, whatever program or schema it comes
// from: the listing and every conversion work on this record alone.
#include <optional>
#include <string>
#include <vector>

namespace treberon::kbh {

struct KbhRest {
  std::string name;          // UTF-8, whole
  std::string tempText;      // °C, as read
  std::string durationText;  // minutes, as read
};

struct KbhHop {
  std::string amountText;  // grams, as read
  std::string name;
  double zeitMin = 0;  // minutes before the end of the boil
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
