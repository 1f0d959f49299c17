/*
 * Checks how a BrewScreen binds to the controls of a Form, what it reports when they change, and
 * how it reads a rest back from them. The tests start from the declaration `forms::form1()`
 * returns, build a Form from it or from an altered copy, and construct the screen on that form. A
 * missing or mistyped control must therefore show up as an exception from the screen's
 * constructor. The later tests change controls through the form and look at the result through the
 * screen, which refers to the form's own controls, so the form is built first.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "core/Text.h"
#include "core/forms/Forms.h"
#include "process/BrewScreen.h"

namespace treberon {
namespace {

// Form1's declaration without `name`; its children move to its parent, so
// the rest of the window stays whole.
FormDecl form1Without(const std::string& name) {
  // A copy, because the declaration behind `forms::form1()` serves the other tests and the
  // caller's loop over its controls.
  FormDecl decl = *forms::form1();
  std::string parent;
  for (auto it = decl.controls.begin(); it != decl.controls.end(); ++it) {
    if (it->name == name) {
      // Read before the erase, which destroys the element; the `break` is needed too, since `it`
      // is invalid afterwards.
      parent = it->parent;
      decl.controls.erase(it);
      break;
    }
  }
  for (ControlDecl& c : decl.controls) {
    if (c.parent == name) c.parent = parent;
  }
  return decl;
}

// The controls the brew screen takes (the per-rest ones for every rest), in
// lower case: the window finds a name without regard to case.
std::set<std::string> screenControls() {
  // Spelled as in the declaration and folded only at the end, while the loop below inserts names
  // already folded. In all 23 single names and 14 for each of ten rests, 163.
  std::set<std::string> names = {"BitBtn1",  "BitBtn2",  "BitBtn3",   "BitBtn8",    "BitBtn9",    "BitBtn12",
                                 "BitBtn16", "BitBtn17", "Button18",  "Button23",   "Panel4",     "Panel11",
                                 "Panel15",  "UpDown2",  "TabSheet5", "Image2",     "Image3",     "Image4",
                                 "Image5",   "Image6",   "Label136",  "CheckBox32", "ComboBox30"};
  for (int n = 1; n <= 10; ++n) {
    const std::string k = std::to_string(n);
    for (const char* prefix : {"Rastwahl", "Solltempwahl", "Solldauerwahl", "BrauerrufWahl", "RuehrwerkWahl",
                               "RWEinWahl", "RWAusWahl", "RastTypBtn", "ZF_HA", "ZF_RA", "ZF_RE", "Gauge"}) {
      names.insert(text::foldCase(prefix + k));
    }
    // The numbers are offset from the rest's: rest 1 has Edit21 and Label26, rest 10 has Edit30
    // and Label35.
    names.insert(text::foldCase("Edit" + std::to_string(20 + n)));
    names.insert(text::foldCase("Label" + std::to_string(25 + n)));
  }
  std::set<std::string> folded;
  for (const std::string& name : names) folded.insert(text::foldCase(name));
  return folded;
}

TEST(BrewScreen, TakesItsControlsFromTheProgramsMainWindow) {
  Form form1(forms::form1());
  BrewScreen screen(form1);
  // Addresses are compared, not contents: the screen must hold the form's own control, not a copy.
  EXPECT_EQ(&screen.start(), &form1.get<BitBtn>("BitBtn1"));
  EXPECT_EQ(&screen.rest(10).remaining, &form1.get<Edit>("Edit30"));
  EXPECT_EQ(&screen.rest(3).mode, &form1.get<BitBtn>("RastTypBtn3"));
}

// Each control of the main window is taken away in turn: the screen fails at
// once for exactly the controls it works with, and names the one missing.
TEST(BrewScreen, AMissingControlFailsTheStartNamingIt) {
  std::set<std::string> failing;
  for (const ControlDecl& c : forms::form1()->controls) {
    // Built outside the `try`, so a form that cannot be built without the control fails the test
    // instead of counting as the screen's refusal.
    Form form1(form1Without(c.name));
    try {
      BrewScreen screen(form1);
    } catch (const std::exception& e) {
      failing.insert(text::foldCase(c.name));
      EXPECT_NE(text::foldCase(e.what()).find(text::foldCase(c.name)), std::string::npos) << e.what();
    }
  }
  // Equality works both ways: a control the screen newly needs, one it no longer needs, and a
  // listed name the form lacks each break it.
  EXPECT_EQ(failing, screenControls());
}

TEST(BrewScreen, AControlOfTheWrongKindFailsTheStartNamingIt) {
  struct Case { const char* name; ControlKind kind; };
  const Case cases[] = {{"Edit21", ControlKind::Label},
                        {"RastTypBtn4", ControlKind::Button},
                        {"ZF_RE10", ControlKind::Edit},
                        {"ComboBox30", ControlKind::Edit},
                        {"BitBtn1", ControlKind::Button}};
  for (const Case& c : cases) {
    FormDecl decl = *forms::form1();
    for (ControlDecl& d : decl.controls) {
      // A name that matches nothing leaves the form intact; the screen is then built and the
      // failure below reports it, so a misspelt case cannot pass unnoticed.
      if (d.name == c.name) d.kind = c.kind;
    }
    Form form1(decl);
    try {
      BrewScreen screen(form1);
      ADD_FAILURE() << c.name << " of the wrong kind was taken";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
}

// Keeps each call in order, repeats included, so the test can decide what counts as one edit.
struct Recorder : RestPlanEdits {
  void restEdited(int rest) override { rests.push_back(rest); }
  void timeUnitEdited() override { unitTold = true; }
  std::vector<int> rests;
  bool unitTold = false;
};

// What a rest plan is made of is told as it changes; what is only shown is not.
TEST(BrewScreen, TellsOfEditsToThePlanAndOfNothingElse) {
  struct Case {
    const char* what;
    void (*edit)(Form&);
    std::vector<int> rests;
    bool unitTold;
  };
  // Six edits name their rest, one tells of the time unit alone, and the last four must stay
  // silent.
  const Case cases[] = {
      {"target", [](Form& f) { f.get<Edit>("Solltempwahl3").setText("66"); }, {3}, false},
      {"duration", [](Form& f) { f.get<Edit>("Solldauerwahl10").setText("5"); }, {10}, false},
      {"enabled", [](Form& f) { f.get<CheckBox>("Rastwahl1").setChecked(true); }, {1}, false},
      {"brewer call", [](Form& f) { f.get<CheckBox>("BrauerrufWahl2").setChecked(true); }, {2}, false},
      {"mode", [](Form& f) { f.get<BitBtn>("RastTypBtn4").setText("Temperaturunabhängig"); }, {4}, false},
      {"extra function", [](Form& f) { f.get<ComboBox>("ZF_RA5").setItemIndex(2); }, {5}, false},
      {"time unit", [](Form& f) { f.get<ComboBox>("ComboBox30").select(1); }, {}, true},
      {"remaining time", [](Form& f) { f.get<Edit>("Edit21").setText("7"); }, {}, false},
      {"gauge", [](Form& f) { f.get<Gauge>("Gauge1").setPosition(50); }, {}, false},
      {"a field's lock", [](Form& f) { f.get<Edit>("Solltempwahl1").setEnabled(false); }, {}, false},
      {"the rest's name", [](Form& f) { f.get<Edit>("RastNameWahl1").setText("Eiweiß"); }, {}, false},
  };
  for (const Case& c : cases) {
    Form form1(forms::form1());
    BrewScreen screen(form1);
    Recorder recorder;
    // Registered after the screen is built, so only the edit under test can be recorded.
    screen.watchPlanEdits(&recorder);
    c.edit(form1);
    // A list's choice changes its index and its text: told for each.
    std::vector<int> distinct;
    // Only neighbouring repeats are merged: 5, 5 becomes 5, while a call for another rest in
    // between would still show.
    for (int r : recorder.rests) {
      if (distinct.empty() || distinct.back() != r) distinct.push_back(r);
    }
    EXPECT_EQ(distinct, c.rests) << c.what;
    EXPECT_EQ(recorder.unitTold, c.unitTold) << c.what;
  }
}

TEST(BrewScreen, ReadsARestAsTheBrewWorksWithIt) {
  struct Case {
    const char* duration;
    const char* mode;
    int durationUnits;
    bool holdPoint;
    std::optional<RestStartMode> parsed;
  };
  // Only "0" is a hold point; "00" gives the same 0 units without being one. 4294967366 is 2^32 +
  // 70, so a 32-bit wrap would read 70; the limit 2147483647 is expected instead. Unknown or empty
  // mode text yields no mode.
  const Case cases[] = {
      {"30", "Bei Rasttemperaturüberschreitung", 30, false, RestStartMode::AboveTarget},
      {"0", "Temperaturunabhängig", 0, true, RestStartMode::Independent},
      {"00", "Bei Rasttemperaturunterschreitung", 0, false, RestStartMode::BelowTarget},
      {"007", "Uhr", 7, false, std::nullopt},
      {"4294967366", "", 2147483647, false, std::nullopt},
  };
  for (const Case& c : cases) {
    Form form1(forms::form1());
    BrewScreen screen(form1);
    form1.get<Edit>("Solldauerwahl2").setText(c.duration);
    form1.get<BitBtn>("RastTypBtn2").setText(c.mode);
    // Only the heating list is set; the rest list stays at 0, so mixing up the two would show
    // below.
    form1.get<ComboBox>("ZF_HA2").setItemIndex(4);
    const RestPlanEntry e = screen.readRest(2);
    EXPECT_EQ(e.durationUnits, c.durationUnits) << c.duration;
    EXPECT_EQ(e.holdPoint, c.holdPoint) << c.duration;
    EXPECT_EQ(e.mode, c.parsed) << c.mode;
    EXPECT_EQ(e.heatFunction, 4);
    EXPECT_EQ(e.restFunction, 0);
  }
}

}  // namespace
}  // namespace treberon
