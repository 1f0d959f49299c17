#include "gui/PictureCache.h"

#include <QString>

#include "core/ProgramPaths.h"

namespace treberon::gui {
namespace {

std::int64_t bytesOf(const QPixmap& pixmap) {
  return static_cast<std::int64_t>(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

}  // namespace

PictureCache::Entry PictureCache::load(const std::string& name, QSize size) const {
  Entry entry;
  entry.path = name.front() == '/' ? name : resolveIgnoringCase(programDir_, name).string();
  entry.stamp = fileio::stamp(entry.path);
  if (entry.stamp && entry.pixmap.load(QString::fromStdString(entry.path)) && !size.isEmpty() &&
      entry.pixmap.size() != size) {
    entry.pixmap = entry.pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return entry;
}

QPixmap PictureCache::picture(const std::string& name, QSize size) {
  if (name.empty()) return {};
  const std::string key = std::to_string(size.width()) + 'x' + std::to_string(size.height()) + ' ' + name;
  auto found = entries_.find(key);
  // New, changed or missing (a missing file may have appeared since).
  if (found == entries_.end() || !found->second.stamp || fileio::stamp(found->second.path) != found->second.stamp) {
    found = entries_.insert_or_assign(key, load(name, size)).first;
  }
  found->second.lastUse = ++uses_;
  const QPixmap pixmap = found->second.pixmap;
  keepWithinBound();
  return pixmap;
}

void PictureCache::keepWithinBound() {
  std::int64_t bytes = 0;
  for (const auto& [key, entry] : entries_) bytes += bytesOf(entry.pixmap);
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
