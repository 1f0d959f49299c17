#pragma once
// The program on a temp folder with the links' fakes, started up, and the
// helpers the links' tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/ChooseItem.h"
#include "fakes/ProgramFixture.h"

namespace treberon {

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.scheduler.setWallClock({2026, 12, 21, 4, 5, 6, 0});
    fx.program->FormCreate();
  }
  Form& f() { return fx.form1(); }
  SharedState& s() { return fx.state(); }
  ArduinoLink& arduino() { return fx.program->links().arduino; }
  void choose(const char* list, const std::string& item) { fakes::chooseItem(f(), list, item); }
  // Types into an editable list, as the brewer does.
  void type(const char* list, const std::string& text) {
    ComboBox& box = f().get<ComboBox>(list);
    box.setText(text);
    if (box.onChange) box.onChange();
  }
  void tick(const char* box, bool on) { f().get<CheckBox>(box).setChecked(on); }
  void ms(std::int64_t n) { fx.scheduler.advance(n); }
  const Memo::Lines& trace() { return f().get<Memo>("Memo1").lines(); }
  std::vector<std::string> notices() {
    std::vector<std::string> m;
    for (const auto& n : fx.notice.shown()) m.push_back(n.message);
    return m;
  }

  fakes::ProgramFixture fx;
};

}  // namespace treberon
