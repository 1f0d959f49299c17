#pragma once
// The KBH schemas in use, told apart by the tables and columns present,
// never by the version number.
#include <optional>
#include <string>

#include "kbh/SqlDatabase.h"

namespace treberon::kbh {

enum class KbhSchemaKind {
  V1,            // KBH 1.x: Rasten.RastName/RastTemp/RastDauer (and RastAktiv)
  V2Early,       // KBH 2.0 to 2.3: Rasten.Name/Temp/Dauer without Typ, mash-in in Sud
  V2Rasten,      // KBH 2.x up to 2008: Rasten.Typ/Name/Temp/Dauer, the mash-in a row of its own
  V2Maischplan,  // KBH 2.6 and later: Maischplan.Typ/Name/TempRast/DauerRast
};

struct KbhSchema {
  KbhSchemaKind kind = KbhSchemaKind::V1;
  const char* mashTable = "Rasten";
  const char* restName = "RastName";
  const char* restTemp = "RastTemp";
  const char* restDuration = "RastDauer";
  const char* boilColumn = "KochdauerNachBitterhopfung";
  bool statusFilter = false;      // Sud.Status rather than the brewed and used-up flags
  bool restSwitch = false;        // Rasten.RastAktiv: 0 is a rest not brewed
  bool otherAdditions = false;    // a table WeitereZutatenGaben of plain columns
};

struct SchemaDetection {
  std::optional<KbhSchema> schema;
  bool hasBrewTable = false;
  // Why no schema was found: a database error or what the file lacks.
  std::optional<std::string> message;
};

SchemaDetection detectSchema(SqlDatabase& db);

// The German wording of a database error.
std::string databaseErrorMessage(const std::string& sqliteMessage);

}  // namespace treberon::kbh
