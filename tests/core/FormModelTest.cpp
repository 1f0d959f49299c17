/*
 * Checks the form model: a declaration lists controls with their parents, a Form built from it
 * finds them by name and type, and changes made through the controls run handlers and reach
 * observers. Most tests build their own Form from smallForm(), so they can alter it freely. The
 * chart test declares its own form, and the last two tests use the program's real window
 * declarations. What is changed on a Form must stay in that Form.
 */
#include <gtest/gtest.h>

#include "core/Form.h"
#include "core/forms/Declare.h"
#include "core/forms/Forms.h"

namespace treberon {
namespace {

using namespace declare;

// The second argument names the parent control, and an empty one stands for no parent control. The
// result is returned by value, so a test can add faulty controls to its copy.
FormDecl smallForm() {
  FormDecl f;
  f.name = "Test";
  f.controls = {
      panel("Panel1", "", {0, 0, 100, 100}),
      edit("Solltempwahl3", "Panel1", {0, 0, 50, 20}, "72"),
      edit("Edit2", "Panel1", {0, 30, 50, 20}),
      checkBox("CheckBox1", "Panel1", {0, 60, 50, 20}, "Ein"),
      comboBox("ComboBox1", "", {0, 0, 80, 20}, "b").items({"a", "b", "c"}),
  };
  return f;
}

TEST(FormModel, FindsControlsByNameWithoutRegardToCase) {
  Form f(smallForm());
  EXPECT_EQ(f.find("SOLLTEMPWAHL3"), f.find("solltempwahl3"));
  EXPECT_NE(f.find("Solltempwahl3"), nullptr);
  EXPECT_EQ(f.find("Solltempwahl4"), nullptr);
  // find() answers an unknown name with nullptr, while get() throws. std::out_of_range is itself a
  // std::logic_error, so the unknown name is held to the narrower type and the wrong control type
  // to the general one.
  EXPECT_THROW(f.get<Edit>("Nichtda"), std::out_of_range);
  EXPECT_THROW(f.get<CheckBox>("Edit2"), std::logic_error);
}

TEST(FormModel, HintsStayVisible50MsPerCharacter) {
  Form f(smallForm());
  auto& edit = f.get<Edit>("Edit2");
  edit.setHint(std::string(40, 'x'));
  EXPECT_EQ(edit.hintDisplayMs(), 2000);
  // The time goes by characters, not bytes: "Rührwerk" has 8 characters and gives 400 ms, though
  // the ü takes two bytes in UTF-8 and a byte count would give 450.
  edit.setHint("Rührwerk");
  EXPECT_EQ(edit.hintDisplayMs(), 400);
}

TEST(FormModel, DeclarationsFailLoudly) {
  // Names are compared without regard to case here too, so "EDIT2" clashes with the "Edit2"
  // already declared.
  FormDecl twice = smallForm();
  twice.controls.push_back(edit("EDIT2", "", {}));
  // The braces are needed: the statement Form(twice); would declare a variable named twice instead
  // of building a Form from the declaration.
  EXPECT_THROW(Form{twice}, std::logic_error);
  FormDecl orphan = smallForm();
  orphan.controls.push_back(edit("Edit9", "Panel9", {}));
  EXPECT_THROW(Form{orphan}, std::logic_error);
}

TEST(FormModel, CodeChangesFireTheSameHandlersAsUserEdits) {
  Form f(smallForm());
  auto& edit = f.get<Edit>("Solltempwahl3");
  int changes = 0;
  // The handler changes the text it is called for, so it runs nested. Setting "" calls it once, it
  // sets "0", and that calls it a second time, where the text is no longer empty and the chain
  // ends: 2 changes.
  edit.onChange = [&] {
    ++changes;
    if (edit.text().empty()) edit.setText("0");
  };
  edit.setText("72");  // the same text: no change
  EXPECT_EQ(changes, 0);
  edit.setText("");
  EXPECT_EQ(edit.text(), "0");
  EXPECT_EQ(changes, 2);

  auto& box = f.get<CheckBox>("CheckBox1");
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  // The first call changes the state and counts as a click; the second finds the box already
  // checked and fires nothing.
  box.setChecked(true);
  box.setChecked(true);
  EXPECT_EQ(clicks, 1);
}

TEST(FormModel, ComboBoxesSelectByTextAndFireChangeOnlyForTheUser) {
  Form f(smallForm());
  auto& combo = f.get<ComboBox>("ComboBox1");
  // The declared text "b" has been matched to its place in the list, index 1 of a, b, c.
  EXPECT_EQ(combo.itemIndex(), 1);
  int changes = 0;
  combo.onChange = [&] { ++changes; };
  // setText() is the program's way to choose: it moves the index but leaves onChange silent, even
  // when the text matches no item. select() stands for the user's pick and fires both handlers.
  combo.setText("c");
  EXPECT_EQ(combo.itemIndex(), 2);
  combo.setText("z");
  EXPECT_EQ(combo.itemIndex(), -1);
  EXPECT_EQ(combo.text(), "") << "a fixed list holds only its items";
  EXPECT_EQ(changes, 0);
  int clicks = 0;
  combo.onClick = [&] { ++clicks; };
  combo.select(0);
  EXPECT_EQ(combo.text(), "a");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1) << "a pick from the list is a click as well";
}

TEST(FormModel, ObserversHearEveryChange) {
  struct Recorder : FormObserver {
    std::vector<std::string> seen;
    // Only the names are kept, in the order of the calls, so the check below covers both the
    // sequence and that each setter told exactly one change.
    void controlChanged(Control& c, Property) override { seen.push_back(c.name()); }
    void formChanged(Form&, FormProperty p) override { seen.push_back(p == FormProperty::Caption ? "caption" : "form"); }
  } recorder;
  Form f(smallForm());
  // The form is given a pointer. The recorder is declared before the form and so is destroyed
  // after it.
  f.addObserver(&recorder);
  f.get<Edit>("Edit2").setText("x");
  f.get<Control>("Panel1").setVisible(false);
  f.setCaption("Neu");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Edit2", "Panel1", "caption"}));
}

TEST(FormModel, ChartPointsAppendedKeepThoseBeforeAndTellOneChangeEach) {
  struct Recorder : FormObserver {
    std::vector<Property> seen;
    void controlChanged(Control&, Property p) override { seen.push_back(p); }
    void formChanged(Form&, FormProperty) override {}
  } recorder;
  FormDecl decl;
  decl.name = "Test";
  decl.controls = {chart("Chart1", "", {0, 0, 100, 100})
                       .series({"A", "a", SeriesKind::Line, 0xFF0000, {}})
                       .series({"B", "b", SeriesKind::Line, 0x00FF00, {}})};
  Form f(decl);
  Chart& chart = f.get<Chart>("Chart1");
  // Set before the observer is added, so this change is missing from the record and only the three
  // appends are counted.
  chart.setSeriesPoints("A", {{1, 10}});
  f.addObserver(&recorder);
  chart.appendSeriesPoints("A", {{2, 20}, {3, 30}});
  chart.appendSeriesPoints("A", {{4, 40}});
  // An append without points is still told as a change; it is the third entry in the record.
  chart.appendSeriesPoints("B", {});
  const std::vector<ChartPoint>& a = chart.series("A").points;
  ASSERT_EQ(a.size(), 4u);
  // The point at index i must be (i + 1, 10 * (i + 1)): first the one set at the start, then the
  // appended ones in order, up to (4, 40).
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, static_cast<double>(i + 1));
    EXPECT_EQ(a[i].y, 10.0 * static_cast<double>(i + 1));
  }
  EXPECT_TRUE(chart.series("B").points.empty());
  EXPECT_EQ(recorder.seen, (std::vector<Property>{Property::Series, Property::Series, Property::Series}));
  EXPECT_THROW(chart.appendSeriesPoints("C", {{1, 1}}), std::out_of_range);
}

TEST(FormModel, MainWindowFrame) {
  Form f(forms::form1());
  EXPECT_EQ(f.declaration().clientWidth, 977);
  EXPECT_EQ(f.declaration().clientHeight, 632);
  const auto& pages = f.get<PageControl>("PageControl1");
  EXPECT_EQ(pages.geometry(), (Rect{8, 8, 777, 617}));
  std::vector<std::string> captions;
  // childrenOf() has to give the sheets in page order, as the captions are compared as a sequence.
  for (Control* sheet : f.childrenOf("PageControl1")) captions.push_back(sheet->caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Brauprozess", "Log Auswertung", "Einstellungen", "Arduino",
                                                "KBH Rezept Import", "Hilfe"}));
  EXPECT_EQ(f.get<Image>("Image1").geometry().width, 177);
  EXPECT_EQ(f.get<Image>("Image1").geometry().height, 454) << "shorter, for the taller displays below";
  EXPECT_EQ(f.get<TrackBar>("TrackBar1").position(), 790);
  EXPECT_FALSE(f.get<TrackBar>("TrackBar1").visible());
  EXPECT_EQ(f.get<Button>("Button20").caption(), "Simulation Ein");
  for (const char* name : {"Panel2", "Panel6", "Panel7", "Panel3", "Edit51", "Edit52", "UpDown1", "UpDown2"}) {
    EXPECT_NE(f.find(name), nullptr) << name;
  }
  EXPECT_EQ(Form(forms::form2()).caption(), "Timer-Steuerung");
  EXPECT_EQ(Form(forms::form3()).caption(), "Multistart");
  EXPECT_EQ(Form(forms::form4()).caption(), "Funktionsbezeichnungen");
}


// Every program's windows are built from one declaration per process: what
// one window's controls hold never reaches another's.
TEST(FormModel, WindowsOfOneDeclarationKeepTheirOwnState) {
  Form first(forms::form1());
  Form second(forms::form1());
  // Compares addresses, not contents: both windows refer to one declaration object, so a change
  // written into it would show in the other window.
  EXPECT_EQ(&first.declaration(), &second.declaration());
  first.get<Button>("Button20").setCaption("Simulation Aus");
  first.get<TrackBar>("TrackBar1").setVisible(true);
  first.setCaption("Neu");
  EXPECT_EQ(second.get<Button>("Button20").caption(), "Simulation Ein");
  EXPECT_FALSE(second.get<TrackBar>("TrackBar1").visible());
  EXPECT_EQ(second.caption(), "Treberon");
  // A window built after the changes must still start from the declared caption, which would fail
  // if the first window had written its state back.
  EXPECT_EQ(Form(forms::form1()).get<Button>("Button20").caption(), "Simulation Ein");
  EXPECT_EQ(first.declaration().caption, "Treberon") << "the declaration itself is never changed";
}

}  // namespace
}  // namespace treberon
