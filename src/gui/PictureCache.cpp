/*
 * Pictures are looked up by size and name, and the file's stamp is compared on each lookup. A
 * request goes through `held` first; on a miss, `load` reads and scales the file, the entry
 * replaces the old one under its key, and `keepWithinBound` drops the least recently used. The
 * counter `uses_` gives the order of use.
 */
#include "gui/PictureCache.h"

#include <QString>

#include "core/ProgramPaths.h"
#include "gui/PictureFile.h"

namespace treberon::gui {
namespace {

// Widened to 64 bits before multiplying, so a large picture can't overflow int; 100 x 200 at depth
// 32 gives 80000, a null pixmap 0.
std::int64_t bytesOf(const QPixmap& pixmap) {
  return static_cast<std::int64_t>(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

}  // namespace

std::string PictureCache::keyOf(const std::string& name, QSize size) {
  return std::to_string(size.width()) + 'x' + std::to_string(size.height()) + ' ' + name;
}

bool PictureCache::holds(const std::string& name, QSize size) const {
  const auto found = entries_.find(keyOf(name, size));
  return found != entries_.end() && !found->second.pixmap.isNull();
}

std::vector<std::string> PictureCache::numberedNeighbours(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  std::size_t first = dot;
  while (first > 0 && name[first - 1] >= '0' && name[first - 1] <= '9') --first;
  // At most six digits, so `stoi` can't overflow.
  if (first == dot || dot - first > 6) return {};
  const int number = std::stoi(name.substr(first, dot - first));
  std::vector<std::string> names;
  // "T50.jpg" gives "T51.jpg" and "T49.jpg"; "T0.jpg" gives only "T1.jpg".
  for (const int n : {number + 1, number - 1}) {
    if (n >= 0) names.push_back(name.substr(0, first) + std::to_string(n) + name.substr(dot));
  }
  return names;
}

// The name must not be empty; `held` answers that case before `picture` gets here.
PictureCache::Entry PictureCache::load(const std::string& name, QSize size) const {
  Entry entry;
  entry.path = name.front() == '/' ? name : resolveIgnoringCase(programDir_, name).string();
  // Stamped before reading: a file changed during the read then differs from its stamp at the next
  // lookup and is read again.
  entry.stamp = fileio::stamp(entry.path);
  if (entry.stamp) entry.pixmap = readPictureFile(QString::fromStdString(entry.path));
  if (!entry.pixmap.isNull() && !size.isEmpty() && entry.pixmap.size() != size) {
    entry.pixmap = entry.pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return entry;
}

std::optional<QPixmap> PictureCache::held(const std::string& name, QSize size) {
  if (name.empty()) return QPixmap();
  const auto found = entries_.find(keyOf(name, size));
  // New, changed or missing (a missing file may have appeared since).
  if (found == entries_.end() || !found->second.stamp || fileio::stamp(found->second.path) != found->second.stamp) {
    return std::nullopt;
  }
  found->second.lastUse = ++uses_;
  return found->second.pixmap;
}

QPixmap PictureCache::picture(const std::string& name, QSize size) {
  if (std::optional<QPixmap> kept = held(name, size)) return *std::move(kept);
  Entry& entry = entries_.insert_or_assign(keyOf(name, size), load(name, size)).first->second;
  entry.lastUse = ++uses_;
  const QPixmap pixmap = entry.pixmap;
  keepWithinBound();
  return pixmap;
}

void PictureCache::keepWithinBound() {
  std::int64_t bytes = 0;
  for (const auto& [key, entry] : entries_) bytes += bytesOf(entry.pixmap);
  // The entry just used has the highest `lastUse`, so it goes last, and a single picture above the
  // bound stays.
  while (bytes > kMaxBytes && entries_.size() > 1) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    bytes -= bytesOf(oldest->second.pixmap);
    entries_.erase(oldest);
  }
}

}  // namespace treberon::gui
