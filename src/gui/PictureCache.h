#pragma once
// The pictures of images and buttons, each decoded and scaled to its
// control once and kept: the thermometer changes its picture with every
// whole degree, and reading, decoding and scaling a JPEG on each change
// cost more than the rest of the tick. A brew walks through the degrees, so
// the pictures used last are kept, up to a bound of memory. A file changed
// on disk is read again.
#include <QPixmap>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/FileIo.h"

namespace treberon::gui {

class PictureCache {
 public:
  // Enough for the thermometer's neighbouring degrees at any window scale.
  static constexpr std::int64_t kMaxBytes = 12 << 20;

  explicit PictureCache(std::string programDir) : programDir_(std::move(programDir)) {}

  // The picture by its name as a control holds it (relative to the program
  // folder, any case, or absolute), scaled to `size` unless that is empty;
  // a null pixmap when there is none.
  QPixmap picture(const std::string& name, QSize size = {});
  // The picture as `picture` gives it, when it is kept at that size and its
  // file is unchanged: only the file's stamp is read. Nothing when it would
  // have to be read and decoded.
  std::optional<QPixmap> held(const std::string& name, QSize size = {});
  // Whether the picture is decoded at that size and kept.
  bool holds(const std::string& name, QSize size = {}) const;

  // The pictures numbered next to this one ("Graphics/Thermo51.jpg" and
  // "…Thermo49.jpg" beside "…Thermo50.jpg"): the ones a thermometer shows
  // next, worth decoding while the window is idle. None for a name without
  // a number before its extension.
  static std::vector<std::string> numberedNeighbours(const std::string& name);

 private:
  struct Entry {
    std::string path;
    std::optional<fileio::FileStamp> stamp;
    QPixmap pixmap;
    std::uint64_t lastUse = 0;
  };
  static std::string keyOf(const std::string& name, QSize size);
  Entry load(const std::string& name, QSize size) const;
  void keepWithinBound();

  std::string programDir_;
  std::unordered_map<std::string, Entry> entries_;  // by size and name
  std::uint64_t uses_ = 0;
};

}  // namespace treberon::gui
