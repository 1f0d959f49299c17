#pragma once
// The import's messages for the brewer.
namespace treberon::kbh {

inline constexpr const char* kNoEntry = "Kein Eintrag in DB vorhanden.";
inline constexpr const char* kNoBrewForFilter = "Keine Sude für diesen Filter.";
inline constexpr const char* kNoBrewShown = "Kein Sud angezeigt: bitte zuerst eine Datenbank mit Suden laden.";

}  // namespace treberon::kbh
