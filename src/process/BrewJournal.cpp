/*
 * Turns a journal entry into lines of text and back, and decides when a running brew is written to
 * disk. record asks for the position, compares it with the last one written, and only then takes a
 * snapshot, formats and writes it. read checks the file's type and size before parseJournal sees
 * its bytes. formatJournal and parseJournal share one fixed order of lines, so a change to one
 * needs the same change in the other.
 */
#include "process/BrewJournal.h"

#include <cstdio>
#include <system_error>

#include "core/FileIo.h"
#include "core/Numbers.h"

namespace treberon {
namespace {

// Compared whole as the first line; a journal with any other header is rejected.
constexpr std::string_view kHeader = "Treberon-Brauvorgang 1";
// Limits no real brew comes near: beyond them the file is damaged.
constexpr std::int64_t kMaxElapsedMs = std::int64_t{7} * 24 * 60 * 60 * 1000;
constexpr std::size_t kMaxLineBytes = 4096;
// A queue line holds a full path, which may be as long as the system allows.
constexpr std::size_t kMaxQueueLineBytes = 4096 + 16;
// 1 MiB, checked before the file is read into memory.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// One value per line, whatever it holds.
std::string oneLine(std::string_view value) {
  // A line break inside a value would add a line and shift those after it, which are found by
  // position. Each such character becomes a space, so CR LF turns into two.
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Takes CR LF and bare LF alike. A final line break adds no empty line, so "a\r\nb\r\n" gives two
// lines, which the exact count in parseQueue relies on. The views point into bytes, which must
// outlive them.
std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// The key must be followed directly by "=", so "Rast" does not match "RastzeitMs=5". An empty
// value, as in "Log=", is a match and gives an empty view.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key) {
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return std::nullopt;
  return line.substr(key.size() + 1);
}

// Accepts 0 to max; a caller that needs at least 1 checks that itself.
std::optional<std::int64_t> number(std::string_view line, std::string_view key, std::int64_t max) {
  const auto v = valueOf(line, key);
  if (!v) return std::nullopt;
  const auto n = numbers::parseInt(*v);
  if (!n || *n < 0 || *n > max) return std::nullopt;
  return *n;
}

std::string slotKey(std::size_t i) { return "Platz" + std::to_string(i + 1); }

// The queue's lines, "Multistart=" and one "PlatzN=" per slot, as they
// stand after the rests and the log name, and nothing after them.
std::optional<JournaledQueue> parseQueue(const std::vector<std::string_view>& lines, std::size_t from) {
  // Exactly six lines must remain, the counter and five slots; one too few or too many rejects the
  // queue.
  if (lines.size() != from + 1 + JournaledQueue::kSlots) return std::nullopt;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].size() > kMaxQueueLineBytes) return std::nullopt;
  }
  const auto counter = number(lines[from], "Multistart", JournaledQueue::kSlots);
  if (!counter || *counter < 1) return std::nullopt;
  JournaledQueue queue;
  queue.counter = static_cast<int>(*counter);
  for (std::size_t i = 0; i < queue.paths.size(); ++i) {
    const std::string_view line = lines[from + 1 + i];
    const std::string key = slotKey(i);
    // The length is tested first, so that the character after the key can be read.
    if (line.size() < key.size() + 1 || line.substr(0, key.size()) != key || line[key.size()] != '=') {
      return std::nullopt;
    }
    const std::string_view path = line.substr(key.size() + 1);
    // A slot holds the full path the recipe dialog gave, or nothing.
    if (!path.empty() && path.front() != '/') return std::nullopt;
    // Copied, because the views end with the journal's bytes.
    queue.paths[i] = std::string(path);
  }
  return queue;
}

std::string two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

std::string formatJournal(const BrewJournalEntry& e) {
  const LocalDateTime& t = e.written;
  std::string out(kHeader);
  out += "\r\nRezept=" + oneLine(e.recipeName);
  out += "\r\nZeiteinheit=" + oneLine(e.timeUnit);
  out += "\r\nRast=" + std::to_string(e.rest);
  out += "\r\nRastzeitMs=" + std::to_string(e.elapsedMs);
  out += std::string("\r\nErreicht=") + (e.reached ? "1" : "0");
  out += std::string("\r\nPause=") + (e.paused ? "1" : "0");
  out += "\r\nZeitpunkt=" + std::to_string(t.year) + "-" + two(t.month) + "-" + two(t.day) + " " + two(t.hour) + ":" +
         two(t.minute) + ":" + two(t.second);
  // The count tells the parser where the free recipe lines end, so a recipe line that happens to
  // begin with "Log=" is not taken for the log name.
  out += "\r\nZeilen=" + std::to_string(e.recipeLines.size());
  for (const std::string& line : e.recipeLines) out += "\r\n" + oneLine(line);
  // After the rests, so that a journal without it reads as before.
  if (!e.logFile.empty()) out += "\r\nLog=" + oneLine(e.logFile);
  if (e.queue) {
    out += "\r\nMultistart=" + std::to_string(e.queue->counter);
    for (std::size_t i = 0; i < e.queue->paths.size(); ++i) out += "\r\n" + slotKey(i) + "=" + oneLine(e.queue->paths[i]);
  }
  out += "\r\n";
  return out;
}

std::optional<BrewJournalEntry> parseJournal(std::string_view bytes) {
  const auto lines = splitLines(bytes);
  // The header and eight keyed lines, indexes 0 to 8, come before the recipe lines.
  if (lines.size() < 9 || lines[0] != kHeader) return std::nullopt;
  BrewJournalEntry e;
  const auto name = valueOf(lines[1], "Rezept");
  const auto unit = valueOf(lines[2], "Zeiteinheit");
  const auto rest = number(lines[3], "Rast", 10);
  const auto elapsed = number(lines[4], "RastzeitMs", kMaxElapsedMs);
  const auto reached = number(lines[5], "Erreicht", 1);
  const auto paused = number(lines[6], "Pause", 1);
  const auto stamp = valueOf(lines[7], "Zeitpunkt");
  const auto count = number(lines[8], "Zeilen", 1000);
  if (!name || !unit || !rest || *rest < 1 || !elapsed || !reached || !paused || !stamp || !count) return std::nullopt;
  // With Zeilen=3 the recipe lines are 9 to 11 and restsEnd is 12, the index of the first optional
  // line.
  const std::size_t restsEnd = 9 + static_cast<std::size_t>(*count);
  if (lines.size() < restsEnd) return std::nullopt;
  // Stops at restsEnd, because queue lines have a higher limit of their own in parseQueue.
  for (std::size_t i = 0; i < restsEnd; ++i) {
    if (lines[i].size() > kMaxLineBytes) return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // sscanf needs a terminated string, which a view does not promise.
  const std::string stampText(*stamp);
  if (std::sscanf(stampText.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6) {
    return std::nullopt;
  }
  e.recipeName = std::string(*name);
  e.timeUnit = std::string(*unit);
  e.rest = static_cast<int>(*rest);
  e.elapsedMs = *elapsed;
  e.reached = *reached == 1;
  e.paused = *paused == 1;
  e.written = {year, month, day, hour, minute, second, 0};
  for (std::size_t i = 0; i < static_cast<std::size_t>(*count); ++i) e.recipeLines.emplace_back(lines[9 + i]);
  std::size_t next = restsEnd;
  // The log line is optional. If it is absent or too long, next stays put and the same line is
  // offered to parseQueue.
  if (next < lines.size() && lines[next].size() <= kMaxLineBytes) {
    if (const auto log = valueOf(lines[next], "Log")) {
      e.logFile = std::string(*log);
      ++next;
    }
  }
  // What follows can only be the queue: anything else there is a damaged one.
  if (next < lines.size()) {
    // A queue that cannot be parsed does not reject the entry: the brew's own values are complete
    // by here, and only the flag is set.
    e.queue = parseQueue(lines, next);
    e.queueDamaged = !e.queue;
  }
  return e;
}

std::string resumeQuestion(const BrewJournalEntry& e) {
  const LocalDateTime& t = e.written;
  // Minutes are rounded down: 754321 ms reads as 12 min.
  std::string question = "Der Brauvorgang \"" + e.recipeName + "\" wurde in Rast " + std::to_string(e.rest) +
                         " nach " + std::to_string(e.elapsedMs / 60000) + " min unterbrochen (am " + two(t.day) +
                         "." + two(t.month) + "." + std::to_string(t.year) + " um " + two(t.hour) + ":" +
                         two(t.minute) + ").";
  if (e.queue) {
    std::string names;
    for (const std::string& slot : e.queue->paths) {
      if (slot.empty()) continue;
      // Shows the file name without folder and extension, so "/r/Pils.txt" appears as "Pils".
      names += (names.empty() ? "\"" : ", \"") + std::filesystem::path(slot).stem().string() + "\"";
    }
    if (!names.empty()) question += " Danach folgen aus dem Multistart: " + names + ".";
  }
  return question + " Fortsetzen?";
}

BrewJournal::BrewJournal(Scheduler& scheduler, std::filesystem::path file, std::function<BrewPosition()> position,
                         std::function<BrewJournalEntry(const BrewPosition&)> snapshot)
    : scheduler_(scheduler), file_(std::move(file)), position_(std::move(position)), snapshot_(std::move(snapshot)) {}

void BrewJournal::record(bool force) {
  const BrewPosition p = position_();
  if (p.rest < 1) return;  // before the first process step no rest is current
  const std::int64_t now = scheduler_.nowMs();
  // Compared with the last successful write, not with the last call.
  const bool changed = p.rest != lastRest_ || p.reached != lastReached_ || p.paused != lastPaused_;
  // After a write at 100000 ms, an unforced call without a change writes again from 160000 ms on.
  // Without an earlier write it writes at once.
  if (!force && !changed && lastWriteMs_ && now - *lastWriteMs_ < kPeriodMs) return;
  BrewJournalEntry e = snapshot_(p);
  e.written = scheduler_.wallClock();
  // A journal that cannot be written costs the resume, never the brew.
  const std::string bytes = formatJournal(e);
  // The atomic replacement leaves either the old journal or the new one whole if the program dies
  // in between.
  if (!(dryRun_ ? fileio::writeAll(file_, bytes) : fileio::replaceAtomically(file_, bytes))) {
    if (!writeFailureTold_ && writeFailed_) {
      // Set before the callback runs, so a call of record from inside it does not tell a second
      // time.
      writeFailureTold_ = true;
      writeFailed_();
    }
    // The last-written values stay as they were, so a change that could not be saved still counts
    // as one and is tried again at the next step.
    return;
  }
  lastWriteMs_ = now;
  lastRest_ = e.rest;
  lastReached_ = e.reached;
  lastPaused_ = e.paused;
}

void BrewJournal::clear() {
  std::error_code ec;
  // The error code keeps remove from throwing; a file that is already gone is no error.
  std::filesystem::remove(file_, ec);
  // Forgetting the last write makes the first record of the next brew write at once.
  lastWriteMs_.reset();
  lastRest_ = -1;
}

std::optional<BrewJournalEntry> BrewJournal::load() const { return read().entry; }

JournalReading BrewJournal::read() const {
  std::error_code ec;
  // symlink_status does not follow links, so a symbolic link at this place is reported as
  // NotAFile.
  const auto status = std::filesystem::symlink_status(file_, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) return {};
  // Reading a FIFO would wait for a writer that never comes.
  if (status.type() != std::filesystem::file_type::regular) return {JournalFinding::NotAFile, std::nullopt};
  const auto size = std::filesystem::file_size(file_, ec);
  if (ec || size > kMaxFileBytes) return {JournalFinding::Unreadable, std::nullopt};
  const auto bytes = fileio::readAll(file_);
  auto entry = bytes ? parseJournal(*bytes) : std::nullopt;
  // A failed read and a failed parse give the same finding.
  if (!entry) return {JournalFinding::Unreadable, std::nullopt};
  return {JournalFinding::Entry, std::move(entry)};
}

bool BrewJournal::keepCopyAside() const {
  const auto bytes = fileio::readAll(file_);
  // Written under the new name from the bytes just read, so the journal itself is never moved or
  // opened for writing.
  return bytes && fileio::replaceAtomically(file_.parent_path() / kSetAsideName, *bytes);
}

bool BrewJournal::setAside() const {
  std::error_code ec;
  // Both names lie in the same folder, so the rename needs no copying. Afterwards nothing is left
  // at the journal's own place.
  std::filesystem::rename(file_, file_.parent_path() / kSetAsideName, ec);
  return !ec;
}

}  // namespace treberon
