#pragma once
// The recipe open and save dialogs, as a port: the engine says what to
// offer, the desktop shows it modally (the event loop and every timer keep
// running) and hands back the chosen file.
#include <optional>
#include <string>
#include <vector>

namespace treberon {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string folder;            // where the dialog starts
  std::string fileName;          // preset name; empty for none
  // Pairs of name and pattern, "|"-separated: "Rezept-Datei|*.rzt|Alle Dateien|*.*".
  std::string filter;
  std::string defaultExtension;  // added to a name typed without one
  // Names in the folder the dialog does not list (the program's own
  // working files), matched without regard to case.
  std::vector<std::string> hiddenNames;
};

class FileDialogPort {
 public:
  virtual ~FileDialogPort() = default;
  // The chosen file with its full path, or nothing when cancelled. Neither
  // dialog asks before replacing a file.
  virtual std::optional<std::string> show(const FileDialogRequest& request) = 0;
};

}  // namespace treberon
