/*
 * Reads one brew from a KBH database into the common record. The select method opens the file and
 * passes the connection to selectBrew, which detects the schema, queries the brews for the filter,
 * clamps the index and lets BrewReading fill the record. The reading runs from the brew's own row
 * to its rests and then its hops. A failed query ends it and leaves the later parts untouched,
 * while a missing field only marks its own part and adds a notice.
 */
#include "kbh/KbhDatabaseSource.h"

#include <algorithm>
#include <system_error>

#include "core/Text.h"
#include "kbh/KbhTexts.h"
#include "kbh/SqlFields.h"
#include "kbh/SqliteDatabase.h"

namespace treberon::kbh {
namespace {

// What is shown and written holds only what the program's code page has.
std::string shown(const std::string& utf8) { return text::fromWindows1252(text::toWindows1252(utf8)); }

// V1 keeps two yes/no columns, the other schemas one Status number that covers both questions. A
// brew with Status 2 therefore matches Brewed (>= 1) as well as NotUsedUp (< 3). No query has an
// ORDER BY, so a brew's index counts in the order the database returns.
std::string brewQuery(const KbhSchema& schema, BrewFilter filter) {
  const bool v1 = schema.kind == KbhSchemaKind::V1;
  switch (filter) {
    case BrewFilter::All: return "SELECT * FROM Sud";
    case BrewFilter::Unbrewed: return v1 ? "SELECT * FROM Sud WHERE BierWurdeGebraut = 0" : "SELECT * FROM Sud WHERE Status < 1";
    case BrewFilter::Brewed: return v1 ? "SELECT * FROM Sud WHERE BierWurdeGebraut = 1" : "SELECT * FROM Sud WHERE Status >= 1";
    case BrewFilter::NotUsedUp:
      return v1 ? "SELECT * FROM Sud WHERE BierWurdeVerbraucht = 0" : "SELECT * FROM Sud WHERE Status < 3";
    case BrewFilter::UsedUp: return v1 ? "SELECT * FROM Sud WHERE BierWurdeVerbraucht = 1" : "SELECT * FROM Sud WHERE Status >= 3";
  }
  return "SELECT * FROM Sud";
}

// Works for one brew and writes straight into the caller's selection through references, so it
// must not outlive the selection, the schema or the database.
class BrewReading {
 public:
  BrewReading(SqlDatabase& db, const KbhSchema& schema, BrewSelection& selection)
      : db_(db), schema_(schema), selection_(selection), brew_(selection.brew) {}

  // The row must exist in the result; selectBrew makes sure of it by clamping the index. Rests and
  // hops are looked up with the raw ID value, not with the text in brew_.id, which has gone
  // through the code page conversion.
  void read(const SqlRows& brews, std::size_t row) {
    const SqlRowReader sud(brews, row);
    const SqlValue* id = sud.value("ID");
    brew_.id = id ? shown(valueText(*id)) : "";
    brew_.name = shown(sud.text("Sudname").value_or(""));
    if (schema_.kind == KbhSchemaKind::V1) setNumber(brew_.mashInC, sud.number("EinmaischenTemp"));
    const SqlValue key = id ? *id : SqlValue{};
    // False means the query itself failed. Boil time, hops and post-isomerisation then stay
    // unread, and listingLines stops at the first unread part.
    if (!readRests(key)) return;
    setNumber(brew_.boilMin, sud.number(schema_.boilColumn));
    if (!readHops(key)) return;
    setNumber(brew_.postIsomerisationMin, sud.number("Nachisomerisierungszeit"));
  }

 private:
  void fieldError() { selection_.notices.emplace_back(kNoEntry); }

  // A missing number becomes 0 with state FieldError and one notice, so later arithmetic has a
  // value while the state still tells it from a real 0.
  void setNumber(ReadPart<double>& part, std::optional<double> value) {
    part.value = value.value_or(0.0);
    part.state = value ? PartState::Read : PartState::FieldError;
    if (!value) fieldError();
  }

  // Returns false so that a reading step can report the error and end itself in one statement.
  bool databaseError(const std::string& message) {
    selection_.notices.push_back(databaseErrorMessage(message));
    return false;
  }

  bool readRests(const SqlValue& key) {
    // Table and column names depend on the schema and cannot be bound as SQL parameters, so the
    // table name is joined in; the key is bound.
    const SqlRows rows = db_.query(std::string("SELECT * FROM ") + schema_.mashTable + " WHERE SudID = ?", {key});
    if (rows.error) return databaseError(*rows.error);
    const bool v2 = schema_.kind != KbhSchemaKind::V1;
    // In V1 the mash-in temperature has already come from the Sud row, so no rest row is searched
    // for it.
    bool mashInTaken = !v2;
    brew_.rests.state = PartState::Read;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      const SqlRowReader r(rows, i);
      const auto name = r.text(schema_.restName);
      const auto temp = r.text(schema_.restTemp);
      const auto duration = r.text(schema_.restDuration);
      // An incomplete row ends the list, but the rests before it stay. If it is the first row of a
      // 2.x brew, no rest is left to mash in at, and the mash-in adds a second notice below.
      if (!name || !temp || !duration) {
        brew_.rests.state = PartState::FieldError;
        fieldError();
        break;
      }
      // In KBH 2.x the mash-in is a row of its own (type 0).
      if (v2 && !mashInTaken && r.number("Typ") == 0.0) {
        setNumber(brew_.mashInC, r.number(schema_.restTemp));
        mashInTaken = true;
        continue;
      }
      brew_.rests.value.push_back({shown(*name), shown(*temp), shown(*duration)});
    }
    if (!mashInTaken) {
      // No mash-in row: the brew is mashed in at its first rest.
      if (brew_.rests.value.empty()) {
        setNumber(brew_.mashInC, std::nullopt);
      } else {
        // No row was taken out as mash-in, so row 0 is the first rest. It also stays in the list:
        // rests at 57 and 63 give mash-in 57, then 57 and 63.
        const SqlRowReader first(rows, 0);
        setNumber(brew_.mashInC, first.number(schema_.restTemp));
      }
    }
    return true;
  }

  enum class HopUse { FirstWort, Boil, KnockOut, Other };

  HopUse useOf(const std::string& code) const {
    if (code == "1") return HopUse::FirstWort;
    if (code == "0") return HopUse::Boil;
    if (schema_.kind == KbhSchemaKind::V1) return HopUse::Other;
    // KBH 2.x: 2 start, 3 during, 4 end of the boil, all at their Zeit; 5 at
    // knock-out.
    if (code == "2" || code == "3" || code == "4") return HopUse::Boil;
    if (code == "5") return HopUse::KnockOut;
    return HopUse::Other;
  }

  bool readHops(const SqlValue& key) {
    const SqlRows rows = db_.query("SELECT * FROM Hopfengaben WHERE SudID = ?", {key});
    if (rows.error) return databaseError(*rows.error);
    brew_.firstWortHops.state = PartState::Read;
    brew_.additions.state = PartState::Read;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      const SqlRowReader r(rows, i);
      const auto code = r.text("Vorderwuerze");
      const auto amount = r.text("erg_Menge");
      const auto name = r.text("Name");
      // Without these fields it is not certain which list the row belongs to, so both are marked
      // as failed. Hops already read stay.
      if (!code || !amount || !name) {
        markHopsFailed();
        break;
      }
      // The time 0 holds for knock-out hops, which puts them at the end of the boil.
      KbhHop hop{shown(*amount), shown(*name), 0.0};
      const HopUse use = useOf(*code);
      if (use == HopUse::FirstWort) {
        brew_.firstWortHops.value.push_back(hop);
        continue;
      }
      // Hops with another code are left out without a notice.
      if (use == HopUse::Other) continue;
      if (use == HopUse::Boil) {
        const auto zeit = r.number("Zeit");
        // Only this hop is skipped and the loop goes on. The state check keeps it to one notice
        // however many rows lack a time.
        if (!zeit) {
          if (brew_.additions.state == PartState::Read) fieldError();
          brew_.additions.state = PartState::FieldError;
          continue;
        }
        hop.zeitMin = *zeit;
      }
      brew_.additions.value.push_back(hop);
    }
    // The additions come as the database sorts them by Zeit, latest first;
    // rows of equal Zeit keep their order.
    std::stable_sort(brew_.additions.value.begin(), brew_.additions.value.end(),
                     [](const KbhHop& a, const KbhHop& b) { return a.zeitMin > b.zeitMin; });
    return true;
  }

  void markHopsFailed() {
    for (auto* part : {&brew_.firstWortHops, &brew_.additions}) {
      if (part->state == PartState::Read) fieldError();
      part->state = PartState::FieldError;
    }
  }

  SqlDatabase& db_;
  const KbhSchema& schema_;
  BrewSelection& selection_;
  KbhBrew& brew_;
};

}  // namespace

BrewSelection selectBrew(SqlDatabase& db, BrewFilter filter, std::size_t index) {
  BrewSelection selection;
  const SchemaDetection detection = detectSchema(db);
  if (detection.message) selection.notices.push_back(*detection.message);
  if (!detection.schema) return selection;
  const SqlRows brews = db.query(brewQuery(*detection.schema, filter));
  if (brews.error) {
    selection.notices.push_back(databaseErrorMessage(*brews.error));
    return selection;
  }
  // Set once the query has succeeded, even with no rows, so that a caller can tell "no brew
  // matches" from "nothing could be read".
  selection.listed = true;
  selection.total = brews.rows.size();
  if (selection.total == 0) return selection;
  // An index past the end selects the last brew: 99999 with 12 brews gives 11. The empty case has
  // to return before this, as total - 1 would wrap around.
  selection.index = std::min(index, selection.total - 1);
  BrewReading(db, *detection.schema, selection).read(brews, selection.index);
  return selection;
}

BrewSelection KbhDatabaseSource::select(BrewFilter filter, std::size_t index) {
  std::error_code ec;
  // Opening never creates a file: a path without one lists nothing.
  if (!std::filesystem::is_regular_file(path_, ec)) return {};
  std::string error;
  const auto db = SqliteDatabase::open(path_, error);
  if (!db) {
    BrewSelection selection;
    selection.notices.push_back(databaseErrorMessage(error));
    return selection;
  }
  return selectBrew(*db, filter, index);
}

}  // namespace treberon::kbh
