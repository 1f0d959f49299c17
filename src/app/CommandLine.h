#pragma once
// treberon's own arguments (Qt has taken its own, like -platform, before).
#include <optional>
#include <string>
#include <vector>

namespace treberon::app {

inline constexpr const char* kUsage =
    "Aufruf: treberon [--folder ORDNER]\n"
    "  --folder ORDNER  der Ordner mit Rezepten, Setup, Batch-Dateien und Protokollen\n"
    "                   (sonst TREBERON_HOME, der Ordner des Programms, wenn er Setup/ enthält,\n"
    "                   sonst ~/Treberon/; ein fehlender Ordner wird aus der Vorlage angelegt)\n"
    "  --help           diese Hilfe\n"
    "  --version        die Version\n";

struct CommandLine {
  std::optional<std::string> folder;
  std::string error;  // German, when an argument is unusable
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace treberon::app
