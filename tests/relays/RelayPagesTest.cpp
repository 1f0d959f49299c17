/*
 * Builds the main form from forms::form1() with no program around it and checks the four relay
 * pages, TabSheet11 to TabSheet14. One test compares page, text and list items with a table, then
 * masking, visibility and hints one by one; the other holds each control's rectangle against the
 * page. No setup file is read, so the values are the form's own defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Form.h"
#include "core/forms/Forms.h"

namespace treberon {
namespace {

// Rows for captions and edit fields stop after the text; the list members then keep their defaults
// and are not looked at.
struct Expected {
  const char* name;
  const char* sheet;
  std::string text;       // caption, text or form default
  std::size_t items = 0;  // lists only
  const char* firstItem = "";
  const char* lastItem = "";
};

TEST(RelayPages, ControlsCarryTheirCaptionsDefaultsAndItems) {
  // The install folder as setup files name it; the program puts the brewer's folder in.
  const std::string batch = "C:\\Treberon\\Batch\\";
  const std::vector<Expected> expected = {
      {"USB", "TabSheet11", "USB-Relais-Steuerung verwenden"},
      {"ComboBox2", "TabSheet11", "Denkovi", 4, "KMTronic", "IO-Warrior-Basis"},
      {"ComboBox3", "TabSheet11", "1", 9, "1", "Code"},
      {"ComboBox6", "TabSheet11", "4", 9, "1", "Code"},
      {"ComboBox46", "TabSheet11", "1", 256, "1", "256"},
      {"ComboBox49", "TabSheet11", "2", 256, "1", "256"},
      {"ComboBox7", "TabSheet11", "", 10, "COM1", "COM10"},
      {"ComboBox16", "TabSheet11", "", 6, "0", "5"},
      {"LPT", "TabSheet12", "LPT-Relais-Steuerung verwenden"},
      {"ComboBox8", "TabSheet12", "888", 15, "888", "36855"},
      {"ComboBox11", "TabSheet12", "3", 9, "1", "Code"},
      {"ComboBox53", "TabSheet12", "1", 256, "1", "256"},
      {"WLAN", "TabSheet13", "WLAN-Relais-Steuerung verwenden"},
      {"CheckBox47", "TabSheet13", "Rührwerk"},
      {"Edit104", "TabSheet13", "admin"},
      {"Edit108", "TabSheet13", "9371"},
      {"BATCH", "TabSheet14", "Batchdatei-Relais-Steuerung verwenden"},
      {"CheckBox35", "TabSheet14", "Batchausgabe zyklisch wiederholen"},
      {"Edit54", "TabSheet14", batch + "Heizung-Ein.bat"},
      {"Edit59", "TabSheet14", batch + "Pumpe-Aus.bat"},
      {"Edit61", "TabSheet14", batch + "Alarm-Aus.bat"},
      {"Label83", "TabSheet12", "Pumpe Relais:"},
      {"Label70", "TabSheet14", "Pumpe Aus:"},
  };
  Form form(forms::form1());
  for (const auto& e : expected) {
    const Control& c = form.get<Control>(e.name);
    EXPECT_EQ(c.parentName(), e.sheet) << e.name;
    EXPECT_EQ(c.text(), e.text) << e.name;
    // The control's real type decides whether the list columns count. A ComboBox row must
    // therefore give a count above 0: with 0 a filled list fails, and an empty one would reach
    // front(), which is undefined there.
    if (const auto* list = dynamic_cast<const ComboBox*>(&c)) {
      ASSERT_EQ(list->items().size(), e.items) << e.name;
      EXPECT_EQ(list->items().front(), e.firstItem) << e.name;
      EXPECT_EQ(list->items().back(), e.lastItem) << e.name;
    }
  }
  // The masked fields are the four plug passwords, Edit105 to Edit108. The addresses and user
  // names before them stay readable, so the border runs between 104 and 105.
  for (int n = 105; n <= 108; ++n) EXPECT_TRUE(form.get<Edit>("Edit" + std::to_string(n)).masked()) << n;
  for (int n = 97; n <= 104; ++n) EXPECT_FALSE(form.get<Edit>("Edit" + std::to_string(n)).masked()) << n;
  EXPECT_TRUE(form.get<ComboBox>("ComboBox8").editableList());
  // The default type is "Denkovi": its device index shows, the COM port does not.
  EXPECT_TRUE(form.get<ComboBox>("ComboBox16").visible());
  EXPECT_FALSE(form.get<ComboBox>("ComboBox7").visible());
  EXPECT_EQ(form.get<Control>("Edit58").hint(), "Pfad und Datei-Name der verwendeten Batch-Datei ");
  EXPECT_EQ(form.get<Control>("ComboBox12").hint(), "Pin zum Schalten (dezimal, 1, 2, 4, 8, 16, 32, 64, 128)");
  EXPECT_EQ(form.get<Control>("ComboBox5").hint(), "Verwendete Nummers Relais");
}

TEST(RelayPages, EveryControlLiesInsideItsPage) {
  Form form(forms::form1());
  const Rect page{0, 0, 750, 240};
  for (const char* sheet : {"TabSheet11", "TabSheet12", "TabSheet13", "TabSheet14"}) {
    const auto children = form.childrenOf(sheet);
    // Guards the loop below, which would pass without checking anything if the page had no
    // children.
    EXPECT_GT(children.size(), 8u) << sheet;
    for (const Control* c : children) {
      const Rect& g = c->geometry();
      // Touching the edge is allowed: a control at left 700 with width 50 ends at 750 and fits,
      // with width 51 it does not.
      EXPECT_TRUE(g.left >= page.left && g.top >= page.top && g.left + g.width <= page.width &&
                  g.top + g.height <= page.height)
          << sheet << " " << c->name();
    }
  }
}

}  // namespace
}  // namespace treberon
