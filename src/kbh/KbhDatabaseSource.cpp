/*
 * Reads brews from a KBH database, either one at a position of the filtered list or all of them in
 * one pass. Both ways open the file, detect its schema, query the Sud table with the same filter
 * text, and hand each Sud row with its mash, hop and other addition rows to a BrewReading. That
 * fills the brew part by part and ends with checkBrew. The two ways differ in how they fetch the
 * dependent rows: by a WHERE on the brew's key, or by loading whole tables and grouping them. A
 * field error marks its part and reading goes on; a database error ends the reading of that brew.
 */
#include "kbh/KbhDatabaseSource.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Numbers.h"
#include "core/Text.h"
#include "kbh/BrewCheck.h"
#include "kbh/FileSources.h"
#include "kbh/KbhTexts.h"
#include "kbh/SqlFields.h"
#include "kbh/SqliteDatabase.h"

namespace treberon::kbh {
namespace {

// What is shown and written holds only what the program's code page has.
std::string shown(const std::string& utf8) { return text::fromWindows1252(text::toWindows1252(utf8)); }

// Gives the filter as a clause with a leading blank, to be appended directly to "FROM Sud".
// Schemas with a status column split by threshold: Status 2 counts as brewed (at least 1) and as
// not used up (below 3). The others use one flag column per question. A brew whose column is NULL
// matches neither side and appears only under All.
std::string brewWhere(const KbhSchema& schema, BrewFilter filter) {
  const bool status = schema.statusFilter;
  switch (filter) {
    case BrewFilter::All: return "";
    case BrewFilter::Unbrewed: return status ? " WHERE Status < 1" : " WHERE BierWurdeGebraut = 0";
    case BrewFilter::Brewed: return status ? " WHERE Status >= 1" : " WHERE BierWurdeGebraut = 1";
    case BrewFilter::NotUsedUp: return status ? " WHERE Status < 3" : " WHERE BierWurdeVerbraucht = 0";
    case BrewFilter::UsedUp: return status ? " WHERE Status >= 3" : " WHERE BierWurdeVerbraucht = 1";
  }
  return "";
}

// The rows of one table that belong to one brew, or the error that ended
// their reading.
struct BrewRows {
  const SqlRows* rows = nullptr;
  std::vector<std::size_t> indices;
  std::optional<std::string> error;
};

// The rows of a table for every brew at once, grouped by SudID.
class TableByBrew {
 public:
  TableByBrew(SqlDatabase& db, const std::string& table) : rows_(db.query("SELECT * FROM " + table)) {
    // Without a SudID column there are no groups, and every brew gets an empty set of rows rather
    // than an error.
    const auto key = rows_.column("SudID");
    if (!key) return;
    for (std::size_t i = 0; i < rows_.rows.size(); ++i) {
      // The key is the value's text, made by the same function as brewKey, so the lookup in `of`
      // compares like with like. Rows keep their query order within a group.
      if (*key < rows_.rows[i].size()) groups_[valueText(rows_.rows[i][*key])].push_back(i);
    }
  }
  BrewRows of(const std::string& id) const {
    // A failed table query is passed on to each brew, so every one of them reports it.
    BrewRows r{&rows_, {}, rows_.error};
    if (rows_.error) return r;
    if (const auto found = groups_.find(id); found != groups_.end()) r.indices = found->second;
    return r;
  }

 private:
  SqlRows rows_;
  std::unordered_map<std::string, std::vector<std::size_t>> groups_;
};

// The rows of one brew alone, with a WHERE.
struct OwnRows {
  SqlRows rows;
  BrewRows of() const {
    BrewRows r{&rows, {}, rows.error};
    // The query already picked this brew's rows, so all of them are taken in order.
    for (std::size_t i = 0; i < rows.rows.size(); ++i) r.indices.push_back(i);
    return r;
  }
};

std::string wholeText(double value) { return numbers::formatInt(numbers::roundHalfEven(value)); }

// Turns one Sud row and its dependent rows into a KbhBrew. Use it for a single read: it adds to
// the brew's lists and never clears them. The schema, notices and brew are held by reference and
// must outlive it. The reading steps that return bool give false for a database error alone; after
// a field error they return true, so that the parts behind it are still read.
class BrewReading {
 public:
  BrewReading(const KbhSchema& schema, std::vector<std::string>& notices, KbhBrew& brew)
      : schema_(schema), notices_(notices), brew_(brew) {}

  // Reads the brew of row `row` of `brews` with the rows of its tables;
  // `others` is read only where the table is there.
  void read(const SqlRows& brews, std::size_t row, const BrewRows& mash, const BrewRows& hops, const BrewRows* others) {
    const SqlRowReader sud(brews, row);
    const SqlValue* id = sud.value("ID");
    brew_.id = id ? shown(valueText(*id)) : "";
    brew_.name = shown(sud.text("Sudname").value_or(""));
    // The label must be set before any part is read, since all field and database messages carry
    // it.
    label_ = brewLabel("Sud", brew_.id, brew_.name);
    // These two schemas keep the mash-in temperature in the Sud row; for the others readRests
    // finds it among the mash rows.
    if (schema_.kind == KbhSchemaKind::V1 || schema_.kind == KbhSchemaKind::V2Early) {
      setNumber(brew_.mashInC, sud.number("EinmaischenTemp"), "Sud", "EinmaischenTemp");
    }
    // A database error here leaves the boil, the hops and the post-isomerisation time as NotRead,
    // which tells them apart from parts with a bad field.
    if (readRests(mash)) {
      setNumber(brew_.boilMin, sud.number(schema_.boilColumn), "Sud", schema_.boilColumn);
      if (readHops(hops) && (!others || readOthers(*others))) {
        setNumber(brew_.postIsomerisationMin, sud.number("Nachisomerisierungszeit"), "Sud", "Nachisomerisierungszeit");
      }
    }
    // Runs after failures too, because it looks at the parts that were read and adds its own
    // findings.
    checkBrew(brew_, label_);
  }

 private:
  // One field error of a record: told once per part, and it bars the brew.
  void fieldError(const std::string& record, const std::string& column, const char* what) {
    fieldError(record + ": " + what + " " + column + ".");
  }
  // The message goes both to the notices, which the brewer sees, and to the brew's errors, which
  // keep a recipe from being built. Field errors in boil data land there as well, not in
  // boilErrors.
  void fieldError(const std::string& where) {
    const std::string message = kNoEntryAt + label_ + ", " + where;
    notices_.push_back(message);
    brew_.errors.push_back(message);
  }

  void setNumber(ReadPart<double>& part, std::optional<double> value, const std::string& record, const char* column) {
    // A missing number is stored as 0, so only the state tells it from a real 0.
    part.value = value.value_or(0.0);
    part.state = value ? PartState::Read : PartState::FieldError;
    if (!value) fieldError(record, column, "keine Zahl oder es fehlt die Spalte");
  }

  // Returns false so that a reading step can report and stop in one statement. The notice goes
  // without the label, the brew's own error with it.
  bool databaseError(const std::string& message) {
    notices_.push_back(databaseErrorMessage(message));
    brew_.errors.push_back(label_ + ": " + databaseErrorMessage(message));
    return false;
  }

  // Counts from 1 among the rows of this brew, not in the whole table: n = 0 gives "Zeile 1". Rows
  // that are skipped still count.
  static std::string record(const char* table, std::size_t n) { return std::string(table) + " Zeile " + std::to_string(n + 1); }

  // Fills the rests and, for schemas with typed rows, the mash-in temperature as well.
  bool readRests(const BrewRows& mash) {
    if (mash.error) return databaseError(*mash.error);
    const SqlRows& rows = *mash.rows;
    const bool typed = schema_.kind == KbhSchemaKind::V2Rasten || schema_.kind == KbhSchemaKind::V2Maischplan;
    // Schemas without typed rows count as done from the start, which switches off both the search
    // for a mash-in row and the fallback after the loop.
    bool mashInTaken = !typed;
    // Set before the loop, so a brew without mash rows counts as read with an empty list.
    brew_.rests.state = PartState::Read;
    std::optional<std::size_t> firstRest;
    for (std::size_t n = 0; n < mash.indices.size(); ++n) {
      const SqlRowReader r(rows, mash.indices[n]);
      const auto name = r.text(schema_.restName);
      const auto temp = r.text(schema_.restTemp);
      const auto duration = r.text(schema_.restDuration);
      // Names the first column that gave no text, in the order name, temperature, duration.
      const char* missing = !name ? schema_.restName : !temp ? schema_.restTemp : !duration ? schema_.restDuration : nullptr;
      if (missing) {
        brew_.rests.state = PartState::FieldError;
        fieldError(record(schema_.mashTable, n), missing, "es fehlt die Spalte");
        break;
      }
      // A switch without a readable number is not equal to 0, so that rest stays in. This test
      // comes before the mash-in and first-rest steps, so a rest that is switched off can serve as
      // neither.
      if (schema_.restSwitch && r.number("RastAktiv") == 0.0) {
        brew_.notes.push_back("Die Rast „" + shown(*name) + "“ ist in KBH abgeschaltet und wird nicht gebraut.");
        continue;
      }
      const std::optional<double> type = typed ? r.number("Typ") : std::nullopt;
      // In KBH 2.x the mash-in is a row of its own (type 0).
      if (typed && !mashInTaken && type == 0.0) {
        readMashIn(r, record(schema_.mashTable, n));
        // Set even if the row's temperature was no number: the error is already told, and the
        // first rest must not stand in for it.
        mashInTaken = true;
        continue;
      }
      // Keeps the row's position rather than the rest, so that the fallback can read the
      // temperature as a number from the row itself.
      if (!firstRest) firstRest = mash.indices[n];
      KbhRest rest{shown(*name), shown(*temp), shown(*duration)};
      if (schema_.kind == KbhSchemaKind::V2Maischplan) describeStep(r, type, rest);
      brew_.rests.value.push_back(std::move(rest));
    }
    if (!mashInTaken) {
      // No mash-in row: the brew is mashed in at its first rest.
      if (!firstRest) {
        brew_.mashInC.state = PartState::FieldError;
        fieldError(std::string(schema_.mashTable) + ": weder Einmaischen noch eine Rast.");
      } else {
        // The first rest stays in the list too; its temperature is merely used a second time as
        // the mash-in.
        setNumber(brew_.mashInC, SqlRowReader(rows, *firstRest).number(schema_.restTemp), schema_.mashTable,
                  schema_.restTemp);
      }
    }
    return true;
  }

  // The mash-in row: the kettle heats the strike water, where the row
  // gives it, and the malt brings the mash to the row's temperature.
  void readMashIn(const SqlRowReader& r, const std::string& where) {
    setNumber(brew_.mashInC, r.number(schema_.restTemp), where, schema_.restTemp);
    const auto water = r.number("TempWasser");
    // Water that is missing or no warmer than the mash leaves the row's temperature as the target.
    if (brew_.mashInC.state != PartState::Read || !water || *water <= brew_.mashInC.value) return;
    // A half degree more rather than less: the malt cools the water.
    const double strike = std::floor(*water + 0.5);
    brew_.notes.push_back("Einmaischen: das Wasser wird auf " + numbers::formatShortest(strike) +
                          " °C geheizt, die Maische hat dann " + numbers::formatShortest(brew_.mashInC.value) + " °C.");
    // Must follow the note, which still needs the mash temperature that this overwrites.
    brew_.mashInC.value = strike;
  }

  // KBH 2.6: type 2 adds hot water, type 4 boils a part of the mash.
  void describeStep(const SqlRowReader& r, std::optional<double> type, KbhRest& rest) const {
    // Other types, or none, leave the rest a plain temperature step without a call. Shares and
    // temperatures are rounded for the text, and a missing one is shown as 0: 33.3 % of water at
    // 95 °C reads "33 % Wasser mit 95 °C".
    if (type == 2.0) {
      rest.kind = RestKind::Infusion;
      rest.call = "Zubrühen: " + wholeText(r.number("AnteilWasser").value_or(0)) + " % Wasser mit " +
                  wholeText(r.number("TempWasser").value_or(0)) + " °C";
    } else if (type == 4.0) {
      rest.kind = RestKind::Decoction;
      rest.call = "Dekoktion: " + wholeText(r.number("AnteilMaische").value_or(0)) +
                  " % der Maische ziehen, aufkochen, zurückgeben";
    }
  }

  enum class HopUse { FirstWort, Boil, KnockOut, Other };

  HopUse useOf(const std::string& code) const {
    if (code == "1") return HopUse::FirstWort;
    if (code == "0") return HopUse::Boil;
    // Must stand before the codes 2 to 5, which would otherwise be applied to KBH 1 brews too.
    if (schema_.kind == KbhSchemaKind::V1) return HopUse::Other;
    // KBH 2.x: 2 start, 3 during, 4 end of the boil, all at their Zeit; 5 at
    // knock-out.
    if (code == "2" || code == "3" || code == "4") return HopUse::Boil;
    if (code == "5") return HopUse::KnockOut;
    return HopUse::Other;
  }

  // Sorts the hop rows into first-wort, boil and knock-out additions by their code.
  bool readHops(const BrewRows& hops) {
    if (hops.error) return databaseError(*hops.error);
    const SqlRows& rows = *hops.rows;
    // Both parts are marked as read up front, so a brew without hops has empty lists instead of
    // unread parts.
    brew_.firstWortHops.state = PartState::Read;
    brew_.additions.state = PartState::Read;
    for (std::size_t n = 0; n < hops.indices.size(); ++n) {
      const SqlRowReader r(rows, hops.indices[n]);
      const auto code = r.text("Vorderwuerze");
      const auto amount = r.text("erg_Menge");
      const auto name = r.text("Name");
      const char* missing = !code ? "Vorderwuerze" : !amount ? "erg_Menge" : !name ? "Name" : nullptr;
      if (missing) {
        // Without these columns it is unknown which list the row belongs to, so both parts are
        // marked as failed.
        markHopsFailed(record("Hopfengaben", n), missing);
        break;
      }
      KbhHop hop{shown(*amount), shown(*name), 0.0};
      switch (useOf(*code)) {
        case HopUse::FirstWort: brew_.firstWortHops.value.push_back(hop); break;
        case HopUse::KnockOut:
          brew_.knockOut.push_back(hop);
          break;
        // A hop with any other code, such as a dry hop, goes into no list and leaves no note.
        case HopUse::Other: break;
        case HopUse::Boil: {
          const auto zeit = r.number("Zeit");
          if (!zeit) {
            // Only boil hops need a Zeit, so the first-wort hops stay valid.
            brew_.additions.state = PartState::FieldError;
            fieldError(record("Hopfengaben", n), "Zeit", "keine Zahl oder es fehlt die Spalte");
            break;
          }
          hop.zeitMin = *zeit;
          brew_.additions.value.push_back(hop);
          break;
        }
      }
    }
    sortAdditions();
    return true;
  }

  // Other boil additions: Zeitpunkt 1 is the boil, at Zugabedauer minutes
  // before its end.
  bool readOthers(const BrewRows& others) {
    if (others.error) return databaseError(*others.error);
    for (std::size_t n = 0; n < others.indices.size(); ++n) {
      const SqlRowReader r(*others.rows, others.indices[n]);
      // A row whose Zeitpunkt is missing or no number is unequal to 1 as well and is skipped
      // without an error.
      if (r.number("Zeitpunkt") != 1.0) continue;
      const auto name = r.text("Name");
      const auto amount = r.number("erg_Menge");
      const auto zeit = r.number("Zugabedauer");
      if (!name || !amount || !zeit) {
        brew_.additions.state = PartState::FieldError;
        fieldError(record("WeitereZutatenGaben", n), !name ? "Name" : !amount ? "erg_Menge" : "Zugabedauer",
                   "keine Zahl oder es fehlt die Spalte");
        break;
      }
      brew_.additions.value.push_back({amountText(*amount), shown(*name), *zeit, unitOf(r.number("Einheit"))});
    }
    // Sorts again, because these additions were appended behind the hops. At equal times the hops
    // stay in front, as the sort is stable.
    sortAdditions();
    return true;
  }

  // Any other code, and a missing one, counts as grams.
  static std::string unitOf(std::optional<double> code) {
    if (code == 3.0) return "Stk.";
    if (code == 4.0) return "l";
    if (code == 5.0) return "ml";
    return "g";
  }

  // Latest Zeit first; rows of equal Zeit keep their order.
  void sortAdditions() {
    std::stable_sort(brew_.additions.value.begin(), brew_.additions.value.end(),
                     [](const KbhHop& a, const KbhHop& b) { return a.zeitMin > b.zeitMin; });
  }

  void markHopsFailed(const std::string& where, const char* column) {
    brew_.firstWortHops.state = PartState::FieldError;
    brew_.additions.state = PartState::FieldError;
    fieldError(where, column, "es fehlt die Spalte");
  }

  const KbhSchema& schema_;
  std::vector<std::string>& notices_;
  KbhBrew& brew_;
  std::string label_;
};

// The ID as text for looking up a brew's groups, or an empty text when the row has no ID.
std::string brewKey(const SqlRows& brews, std::size_t row) {
  const SqlValue* id = SqlRowReader(brews, row).value("ID");
  return id ? valueText(*id) : "";
}

// A message is passed on whether or not a schema was found; only a missing schema ends the
// reading.
std::optional<SchemaDetection> detectedSchema(SqlDatabase& db, std::vector<std::string>& notices) {
  SchemaDetection detection = detectSchema(db);
  if (detection.message) notices.push_back(*detection.message);
  if (!detection.schema) return std::nullopt;
  return detection;
}

}  // namespace

BrewSelection selectBrew(SqlDatabase& db, BrewFilter filter, std::size_t index) {
  BrewSelection selection;
  const auto detection = detectedSchema(db, selection.notices);
  if (!detection) return selection;
  // Refers into `detection`, which therefore has to stay alive until the brew is read.
  const KbhSchema& schema = *detection->schema;
  const std::string where = brewWhere(schema, filter);
  // Counting first gives the total for display and the limit for the index; the same clause in
  // both queries makes them speak of the same brews.
  const SqlRows count = db.query("SELECT COUNT(*) FROM Sud" + where);
  if (count.error || count.rows.empty() || count.rows[0].empty()) {
    selection.notices.push_back(databaseErrorMessage(count.error.value_or("")));
    return selection;
  }
  selection.listed = true;
  // A negative count would turn into a huge number in the unsigned type, so it is raised to 0
  // first.
  selection.total = static_cast<std::size_t>(std::max<std::int64_t>(0, count.rows[0][0].integer));
  if (selection.total == 0) return selection;
  // The total is at least 1 here, so the subtraction cannot wrap. Index 9 of 5 brews gives 4, the
  // last one.
  selection.index = std::min(index, selection.total - 1);
  const SqlRows brews = db.query("SELECT * FROM Sud" + where + " LIMIT 1 OFFSET ?",
                                 {SqlValue::ofInteger(static_cast<std::int64_t>(selection.index))});
  if (brews.error || brews.rows.empty()) {
    selection.notices.push_back(databaseErrorMessage(brews.error.value_or("")));
    // The brew is valid only when total is above 0, so a failed row query has to reset it.
    selection.total = 0;
    return selection;
  }
  // Binds the ID as the database delivered it instead of as text, so the comparison with SudID is
  // made on the original value.
  const SqlValue key = SqlRowReader(brews, 0).value("ID") ? *SqlRowReader(brews, 0).value("ID") : SqlValue{};
  const auto ownRows = [&](const char* table) {
    return OwnRows{db.query(std::string("SELECT * FROM ") + table + " WHERE SudID = ?", {key})};
  };
  // Named variables are needed here, because the BrewRows made from them point into their rows.
  const OwnRows mash = ownRows(schema.mashTable);
  const OwnRows hops = ownRows("Hopfengaben");
  std::optional<OwnRows> others;
  if (schema.otherAdditions) others = ownRows("WeitereZutatenGaben");
  const BrewRows otherRows = others ? others->of() : BrewRows{};
  // A null pointer says that the schema has no such table, which is different from a table without
  // rows for this brew.
  BrewReading(schema, selection.notices, selection.brew).read(brews, 0, mash.of(), hops.of(), others ? &otherRows : nullptr);
  return selection;
}

BrewList listBrews(SqlDatabase& db, BrewFilter filter) {
  BrewList list;
  const auto detection = detectedSchema(db, list.notices);
  if (!detection) return list;
  const KbhSchema& schema = *detection->schema;
  const SqlRows brews = db.query("SELECT * FROM Sud" + brewWhere(schema, filter));
  if (brews.error) {
    list.notices.push_back(databaseErrorMessage(*brews.error));
    return list;
  }
  list.listed = true;
  // Each dependent table is queried once for all brews, instead of once per brew.
  const TableByBrew mash(db, schema.mashTable);
  const TableByBrew hops(db, "Hopfengaben");
  std::optional<TableByBrew> others;
  if (schema.otherAdditions) others.emplace(db, "WeitereZutatenGaben");
  // Both lists get their full size before the loop: notices then match brews by position, and the
  // references given to BrewReading are not moved by growth.
  list.brews.resize(brews.rows.size());
  list.brewNotices.resize(brews.rows.size());
  for (std::size_t i = 0; i < brews.rows.size(); ++i) {
    const std::string key = brewKey(brews, i);
    const BrewRows otherRows = others ? others->of(key) : BrewRows{};
    BrewReading(schema, list.brewNotices[i], list.brews[i])
        .read(brews, i, mash.of(key), hops.of(key), others ? &otherRows : nullptr);
  }
  return list;
}

// Gives null whenever the database cannot be used. A path that does not exist adds no notice;
// every other failure adds one. The file is examined before the SQLite library is asked for, so a
// folder or an empty file is reported as such even where the library is absent.
std::unique_ptr<SqlDatabase> KbhDatabaseSource::open(std::vector<std::string>& notices) {
  std::error_code ec;
  // Opening never creates a file: a path without one lists nothing.
  if (!std::filesystem::exists(path_, ec)) return nullptr;
  if (auto problem = unreadableFile(path_)) {
    notices.push_back(std::move(*problem));
    return nullptr;
  }
  std::string missing;
  const SqliteApi* sqlite = sqlite_.functions(missing);
  if (sqlite == nullptr) {
    notices.push_back(std::move(missing));
    return nullptr;
  }
  std::string error;
  auto db = SqliteDatabase::open(*sqlite, path_, error);
  if (!db) notices.push_back(databaseErrorMessage(error));
  return db;
}

BrewSelection KbhDatabaseSource::select(BrewFilter filter, std::size_t index) {
  BrewSelection selection;
  const auto db = open(selection.notices);
  if (!db) return selection;
  // The local selection can be dropped, since a successful open adds no notices.
  return selectBrew(*db, filter, index);
}

// Opens the database anew for each call and closes it on return; a failed open gives an unlisted
// result that carries the notices.
BrewList KbhDatabaseSource::all(BrewFilter filter) {
  BrewList list;
  const auto db = open(list.notices);
  if (!db) return list;
  return listBrews(*db, filter);
}

}  // namespace treberon::kbh
