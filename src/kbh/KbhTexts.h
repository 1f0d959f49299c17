#pragma once
// The import's messages for the brewer.
namespace treberon::kbh {

// A field that cannot be read, and where: kNoEntryAt + "Sud 1 „Pils“,
// Rasten Zeile 2: …".
inline constexpr const char* kNoEntryAt = "Kein Eintrag in DB vorhanden: ";
inline constexpr const char* kNoBrewForFilter = "Keine Sude für diesen Filter.";
inline constexpr const char* kNoBrewShown = "Kein Sud angezeigt: bitte zuerst eine Datenbank mit Suden laden.";

}  // namespace treberon::kbh
