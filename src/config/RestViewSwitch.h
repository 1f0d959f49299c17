#pragma once
// The two views of the rest rows, switched by two buttons in one place:
// the rest settings (Button29 "Rast- und Brauerruftext" leads away) and the
// rest names with the brewer-call texts (Button30 "Rasteinstellungen" leads
// back). The text view lies over the rows and leaves the tick squares of
// the enable boxes free.
#include <vector>

#include "config/MashSchedule.h"

namespace treberon {

class RestViewSwitch {
 public:
  RestViewSwitch(Form& form1, MashSchedule& schedule);

  void Button29Click();  // to the text view
  void Button30Click();  // to the rest settings view; the names become the captions

 private:
  void showTexts(bool shown);

  MashSchedule& schedule_;
  Button& toTexts_;
  Button& toSettings_;
  Panel& textView_;
  Panel& extraFunctions_;
};

}  // namespace treberon
