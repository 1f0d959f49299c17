/*
 * Checks the declared windows before any program logic is attached: which controls exist, their
 * default contents and where they lie. The forms are built straight from their declarations, so a
 * failure here points at the declaration and not at a handler. Rows are numbered from 1 to 10, and
 * the control names end in that number, which is how the loops find them. The layout checks treat
 * the panels as a set that shares one area of the tab sheet.
 */
#include <gtest/gtest.h>

#include "config/RestRow.h"
#include "core/forms/Forms.h"

namespace treberon {
namespace {

TEST(RestTable, EveryRowHasItsFieldsWithTheirFormDefaults) {
  const Form form1(forms::form1());
  for (int n = 1; n <= 10; ++n) {
    const RestRow r(form1, n);  // throws when a field is missing
    // Caption and hint carry the row number at the start, while the name edit below holds a plain
    // "Rast" in all rows.
    const std::string rest = "Rast " + std::to_string(n);
    EXPECT_EQ(r.Rastwahl.caption(), rest);
    EXPECT_EQ(r.Rastwahl.hint(), rest);
    EXPECT_FALSE(r.Rastwahl.checked());
    EXPECT_EQ(r.Solltempwahl.text(), "20");
    EXPECT_EQ(r.Solldauerwahl.text(), "60");
    EXPECT_FALSE(r.Brauerrufwahl.checked());
    EXPECT_EQ(r.Brauerrufwahl.caption(), "");
    EXPECT_FALSE(r.Ruehrwerkwahl.checked());
    EXPECT_EQ(r.RWEinWahl.text(), "60");
    EXPECT_EQ(r.RWAusWahl.text(), "60");
    EXPECT_EQ(r.RastMeldeWahl.text(), "");
    EXPECT_EQ(r.RastNameWahl.text(), "Rast");
    EXPECT_EQ(r.RastTypBtn.text(), "Bei Rasttemperaturüberschreitung");
    EXPECT_EQ(r.RastTypBtn.hint(),
              "Feuer : Raststart bei Rasttemperaturüberschreitung\r\n"
              "Uhr   : Raststart bei Temperaturunabhängig\r\n"
              "Eis   : Raststart bei Rasttemperaturunterschreitung");
    // Eleven entries are ten functions plus "keine Funktion" at index 0, so an item index equals
    // its function number.
    for (const ComboBox* list : {&r.ZF_HA, &r.ZF_RA, &r.ZF_RE}) {
      ASSERT_EQ(list->items().size(), 11u);
      EXPECT_EQ(list->items()[0], "keine Funktion");
      EXPECT_EQ(list->items()[10], "Funktion 10");
      EXPECT_EQ(list->itemIndex(), 0);
      EXPECT_EQ(list->hint(), "Startbedingung für Arduinofunktion");
    }
    // The unit labels follow the rows by a fixed offset: row 1 uses Label4 and Label37, row 10
    // uses Label13 and Label46.
    EXPECT_EQ(form1.get<Label>("Label" + std::to_string(3 + n)).caption(), "min.") << "rest time unit";
    EXPECT_EQ(form1.get<Label>("Label" + std::to_string(36 + n)).caption(), "sek.") << "stirrer time unit";
  }
  // The name just past the last row must be free, otherwise the table would have more rows than
  // the code handles.
  EXPECT_EQ(form1.find("RastTypBtn11"), nullptr);
  EXPECT_EQ(form1.get<Label>("ExtraFunctionHeadings").caption(),
            "Start Heiz-/Kühlphase        Start Rastphase                   Ende Rastphase");
}

TEST(RestTable, RowToolsCarryTheirHintsAndTheEndRowsLackAMove) {
  const Form form1(forms::form1());
  struct Tool { const char* prefix; const char* hint; int first; int last; };
  // The last two numbers are the first and last row that have the tool. Row 10 cannot move down
  // and row 1 cannot move up, so DwnBtn10 and UpBtn1 do not exist.
  const Tool tools[] = {{"PlusBtn", "Rast einfügen", 1, 10},
                        {"XBtn", "Rast löschen", 1, 10},
                        {"DwnBtn", "Rast nach unten schieben", 1, 9},
                        {"UpBtn", "Rast nach oben schieben", 2, 10}};
  for (const Tool& t : tools) {
    // Starting at 0 and ending at 11 also tests the name just outside each end of the table.
    for (int n = 0; n <= 11; ++n) {
      const Control* c = form1.find(t.prefix + std::to_string(n));
      const bool exists = n >= t.first && n <= t.last;
      ASSERT_EQ(c != nullptr, exists) << t.prefix << n;
      if (exists) {
        EXPECT_EQ(c->hint(), t.hint);
        EXPECT_EQ(c->parentName(), "Panel15") << "the row tools hide as one";
      }
    }
  }
}

TEST(RestTable, NoTwoControlsOfAPanelOverlap) {
  const Form form1(forms::form1());
  // The comparisons are strict, so controls may touch. A control from 0 to 10 and a neighbour
  // starting at 10 do not overlap, because 10 < 10 is false.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (const char* panel : {"Panel10", "Panel11", "Panel15", "Panel8", "Panel9", "Panel13", "Panel14"}) {
    const auto& outer = form1.get<Panel>(panel).geometry();
    const auto children = form1.childrenOf(panel);
    // Without this check a misspelt or empty panel would pass, since the loops below would have
    // nothing to compare.
    ASSERT_FALSE(children.empty()) << panel;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Rect& a = children[i]->geometry();
      // A child's position counts from its panel's corner, so it is compared with the panel's size
      // and not with its place on the tab sheet.
      EXPECT_LE(a.left + a.width, outer.width) << children[i]->name() << " stays inside " << panel;
      EXPECT_LE(a.top + a.height, outer.height) << children[i]->name() << " stays inside " << panel;
      // Starting after i compares each pair once and keeps a control from being compared with
      // itself.
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        EXPECT_FALSE(overlap(a, children[j]->geometry())) << children[i]->name() << " / " << children[j]->name();
      }
    }
  }
}

TEST(RestTable, TheRowsLieBetweenTheCommandRowAndTheRecipeButtons) {
  const Form form1(forms::form1());
  for (const char* panel : {"Panel10", "Panel11", "Panel15", "Panel8", "Panel9", "Panel13", "Panel14"}) {
    const Rect& g = form1.get<Panel>(panel).geometry();
    EXPECT_EQ(form1.get<Panel>(panel).parentName(), "TabSheet1");
    // Here the panels' own positions are tested, so the limits are in tab sheet coordinates: 104
    // to 546 from top to bottom and 769 at the right.
    EXPECT_GE(g.top, 104) << panel;
    EXPECT_LE(g.top + g.height, 546) << panel;
    EXPECT_LE(g.left + g.width, 769) << panel;
  }
  EXPECT_FALSE(form1.get<Panel>("Panel13").visible()) << "the rest settings view first";
  EXPECT_FALSE(form1.get<Panel>("Panel14").visible()) << "the extra functions are closed at start";
}

TEST(RestTable, StartSettingsControlsOfLaterWorkExistWithTheirDefaults) {
  const Form form1(forms::form1());
  EXPECT_EQ(form1.get<Button>("Button31").caption(), "Gesamtrast");
  // The start settings live in a second window, which is built separately from the main one.
  const Form form2(forms::form2());
  EXPECT_EQ(form2.get<CheckBox>("CheckBox1").caption(), "Digitemp.bat mit starten");
  EXPECT_EQ(form2.get<CheckBox>("CheckBox2").caption(), "Digitemp_variabel.bat mit starten");
  EXPECT_EQ(form2.get<CheckBox>("CheckBox3").caption(), "Externe_Sensorsoftware.bat mit starten");
  for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) EXPECT_FALSE(form2.get<CheckBox>(box).checked());
  EXPECT_EQ(form2.get<Edit>("Edit2").text(), "10");
}

}  // namespace
}  // namespace treberon
