#pragma once
// The brew journal: where a running brew stands, kept on disk so that a
// brew cut short by a crash or a power cut can be taken up again at the
// next start. Written atomically; removed when a brew ends normally.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/Scheduler.h"

namespace treberon {

// Where a running brew stands.
struct BrewPosition {
  int rest = 0;                // the current rest, 1 … 10
  std::int64_t elapsedMs = 0;  // rest time run in it so far
  bool reached = false;        // its temperature had been reached
  bool paused = false;
};

// The Multistart queue of a brew that is one of its chain: the number of
// the brew in the chain and the recipes still to come, by slot.
struct JournaledQueue {
  static constexpr int kSlots = 5;
  int counter = 1;                          // 1 … 5
  std::array<std::string, kSlots> paths;    // a recipe file's full path; empty: none
  bool operator==(const JournaledQueue&) const = default;
};

struct BrewJournalEntry {
  std::string recipeName;
  std::string timeUnit;                  // ComboBox30: "Minuten" or "Stunden"
  std::vector<std::string> recipeLines;  // the rests as loaded, as a recipe file holds them
  int rest = 0;                          // the current rest, 1 … 10
  std::int64_t elapsedMs = 0;            // rest time run in it so far
  bool reached = false;                  // its temperature had been reached
  bool paused = false;
  LocalDateTime written;
  std::string logFile;                   // the brew log's file name in log/; empty: none
  std::optional<JournaledQueue> queue;   // the brew is one of a Multistart chain
  // Lines after the rests that are no log name and no whole queue: the
  // brew can be taken up, its queue cannot.
  bool queueDamaged = false;
};

std::string formatJournal(const BrewJournalEntry& entry);
// Nothing when the bytes are no complete journal or hold values no brew
// can have (a rest outside 1 … 10, a rest time beyond a week, a name or a
// line longer than any recipe's).
std::optional<BrewJournalEntry> parseJournal(std::string_view bytes);
// The question at the start after an interrupted brew; it names the
// recipes of its queue still to come.
std::string resumeQuestion(const BrewJournalEntry& entry);

// What the journal's place holds at a start.
enum class JournalFinding { None, Entry, Unreadable, NotAFile };
struct JournalReading {
  JournalFinding finding = JournalFinding::None;
  std::optional<BrewJournalEntry> entry;  // with Entry
};

class BrewJournal {
 public:
  static constexpr std::int64_t kPeriodMs = 60000;
  // Where an unreadable journal is kept, beside the journal.
  static constexpr const char* kSetAsideName = "Brauvorgang_Journal_defekt.txt";

  // `position` tells where the brew stands now, asked on every process
  // step; `snapshot` gives the whole entry at that position (without the
  // time stamp), asked only when the journal is written.
  BrewJournal(Scheduler& scheduler, std::filesystem::path file, std::function<BrewPosition()> position,
              std::function<BrewJournalEntry(const BrewPosition&)> snapshot);

  // At a change of rest, pause, resume or jump (`force`), and on every
  // process step, which writes only when the rest or its phase changed or
  // a minute has passed since the last write.
  void record(bool force);
  // The brew has ended: nothing is left to take up.
  void clear();
  std::optional<BrewJournalEntry> load() const;
  // As load, and says why there is no entry; a FIFO or a folder is not read.
  JournalReading read() const;
  // Renames an unreadable journal to kSetAsideName, replacing an older one;
  // false when it cannot.
  bool setAside() const;
  // A copy of the journal as kSetAsideName, the journal itself left for the
  // brew it still holds; false when it cannot.
  bool keepCopyAside() const;
  // Run once, at the first write that fails: the brew goes on, but a crash
  // would lose it.
  void setWriteFailed(std::function<void()> told) { writeFailed_ = std::move(told); }
  const std::filesystem::path& file() const { return file_; }
  // The journal of a dry run: another file, so that the brewer's own stays
  // as it is, and rewritten in place, neither renamed nor waited for on the
  // disk: a dry run writes it a thousand times a second, and a power cut
  // ends the dry run with it.
  void setDryRunFile(std::filesystem::path file) {
    file_ = std::move(file);
    dryRun_ = true;
  }

 private:
  Scheduler& scheduler_;
  std::filesystem::path file_;
  bool dryRun_ = false;
  std::function<BrewPosition()> position_;
  std::function<BrewJournalEntry(const BrewPosition&)> snapshot_;
  std::function<void()> writeFailed_;
  bool writeFailureTold_ = false;
  std::optional<std::int64_t> lastWriteMs_;
  int lastRest_ = -1;
  bool lastReached_ = false;
  bool lastPaused_ = false;
};

}  // namespace treberon
