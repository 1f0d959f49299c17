#pragma once
// The three KBH schemas in use, told apart by the tables and columns present.
#include <optional>
#include <string>

#include "kbh/SqlDatabase.h"

namespace treberon::kbh {

enum class KbhSchemaKind {
  V1,            // KBH 1.x: Rasten.RastName/RastTemp/RastDauer, flags for brewed and used up
  V2Rasten,      // KBH 2.x up to 2008: Rasten.Typ/Name/Temp/Dauer, Sud.Status
  V2Maischplan,  // KBH 2.6 and later: Maischplan.Typ/Name/TempRast/DauerRast
};

struct KbhSchema {
  KbhSchemaKind kind = KbhSchemaKind::V1;
  const char* mashTable = "Rasten";
  const char* restName = "RastName";
  const char* restTemp = "RastTemp";
  const char* restDuration = "RastDauer";
  const char* boilColumn = "KochdauerNachBitterhopfung";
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
