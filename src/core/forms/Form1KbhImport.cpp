// The sheet "KBH Rezept Import": a KBH database (or BeerXML file), its brews
// one at a time, the listing, the import options and the six conversions.
#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"

namespace treberon::forms {

using namespace declare;

// Everything here hangs on TabSheet5, which declareForm1Frame declares. The parent is a plain
// string, so both places have to agree on the name.
void declareForm1KbhImport(std::vector<ControlDecl>& c) {
  const char* sheet = "TabSheet5";
  c.push_back(label("lblKbhDatenbank", sheet, {8, 10, 70, 16}, "Datenbank"));
  c.push_back(edit("Edit90", sheet, {84, 6, 500, 24}).readOnly());
  c.push_back(button("btnOpen", sheet, {592, 4, 170, 28}, "KBH Datenbank laden"));
  c.push_back(label("lblKbhDatensatz", sheet, {8, 42, 70, 16}, "Datensatz"));
  c.push_back(edit("Edit89", sheet, {84, 38, 80, 24}).readOnly());
  c.push_back(label("lblKbhID", sheet, {176, 42, 20, 16}, "ID"));
  c.push_back(edit("ebID", sheet, {200, 38, 60, 24}).readOnly());
  c.push_back(label("lblKbhName", sheet, {272, 42, 40, 16}, "Name"));
  c.push_back(edit("ebName", sheet, {316, 38, 268, 24}).readOnly());
  c.push_back(label("lblKbhFilter", sheet, {592, 42, 40, 16}, "Filter"));
  // The caption "Alle" and index 0 name the same entry; reordering the items means adjusting both.
  c.push_back(comboBox("ComboBox43", sheet, {636, 38, 126, 24}, "Alle")
                  .items({"Alle", "ungebraut", "gebraut", "unverbraucht", "verbraucht"})
                  .itemIndex(0));
  // Despite its name this is a track bar. Its range of 0 to 0 gives it a single position at the
  // start.
  c.push_back(trackBar("ScrollBar1", sheet, {8, 70, 754, 20}).range(0, 0, 0));
  c.push_back(label("lblKbhPlan", sheet, {8, 96, 200, 16}, "Maische-Plan"));
  c.push_back(memo("memMaisch", sheet, {8, 114, 520, 466}).readOnly());

  // Left edge of the right column: the memo ends at 8 + 520 = 528, and 540 + 222 = 762 lines up
  // with the right end of the track bar.
  constexpr int x = 540;
  c.push_back(checkBox("CheckBox44", sheet, {x, 114, 222, 20}, "Rührwerk beim maischen nutzen"));
  c.push_back(checkBox("CheckBox51", sheet, {x, 138, 222, 20}, "Rührwerk beimHopfenkochen nutzen"));
  c.push_back(label("lblKbhEinAus", sheet, {x, 168, 60, 16}, "EIN/AUS"));
  c.push_back(edit("Edit91", sheet, {x + 60, 164, 50, 24}, "9999"));
  c.push_back(label("lblKbhSlash", sheet, {x + 114, 168, 8, 16}, "/"));
  c.push_back(edit("Edit92", sheet, {x + 126, 164, 50, 24}, "0"));
  c.push_back(label("lblKbhSek", sheet, {x + 180, 168, 40, 16}, "sek."));
  // Three pairs of export above import, 34 apart within a pair and 52 between pairs: 210 and 244,
  // 296 and 330, 382 and 416. The names do not follow a pattern: Button4 exports and Button3
  // imports, whereas Button5 exports and Button6 imports.
  c.push_back(button("Button4", sheet, {x, 210, 222, 30}, "Maischen als Datei exportieren"));
  c.push_back(button("Button3", sheet, {x, 244, 222, 30}, "Maischen in Treberon importieren"));
  c.push_back(button("Button5", sheet, {x, 296, 222, 30}, "Kochen als Datei exportieren"));
  c.push_back(button("Button6", sheet, {x, 330, 222, 30}, "Kochen in Treberon importieren"));
  c.push_back(button("Button7", sheet, {x, 382, 222, 30}, "Gesamtrezept als Datei exportieren"));
  c.push_back(button("Button12", sheet, {x, 416, 222, 30}, "Gesamtrezept in Treberon importieren"));
}

}  // namespace treberon::forms
