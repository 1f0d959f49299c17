#pragma once
// The bytes of a recipe file: one value per line, Windows-1252, CR LF.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treberon {

// Windows-1252 as the program writes it; a file that is well-formed UTF-8
// with letters beyond ASCII that Windows-1252 also has (a recipe edited on
// Linux) is read as UTF-8, so "Temperaturunabhängig" keeps its meaning.
// Whatever is read, a save and a second read give the same text.
std::vector<std::string> decodeRecipeText(std::string_view bytes);

// A value cannot hold a line break: it would shift every later line, so a
// break inside a value is written as a blank. Written as Windows-1252,
// unless those bytes would read back as another text (then as UTF-8).
std::string encodeRecipeText(const std::vector<std::string>& values);

// The lines of the file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> readRecipeText(const std::filesystem::path& path);
// Replaces the file atomically; false when it could not be written (an
// existing file is then left whole).
bool writeRecipeText(const std::filesystem::path& path, const std::vector<std::string>& values);

}  // namespace treberon
