/*
 * Derives all field values from the row number alone, so that filling, expecting and checking
 * share one source, valuesOfRow. A test fills a schedule, compares the saved file with the
 * expected lines, and after a load checks the fields. The order of the lines is written out here a
 * second time, so a change of the file layout must be made here too.
 */
#pragma once
// A mash schedule with a different value in every one of its 130 fields,
// and the lines a recipe file of it must hold, worked out from the file's
// description rather than from the code under test.
#include <string>
#include <vector>

#include "config/MashSchedule.h"
#include "config/RestStartMode.h"

namespace treberon::testing {

// Rows 4 and 8 get the first mode, 1, 5 and 9 the second, 2, 6 and 10 the third, and 3 and 7 the
// free text.
inline const char* modeOfRow(int n) {
  switch (n % 4) {
    case 0: return "Bei Rasttemperaturüberschreitung";
    case 1: return "Bei Rasttemperaturunterschreitung";
    case 2: return "Temperaturunabhängig";
    default: return "eigener Text";  // any text is kept as it stands
  }
}

struct RowValues {
  std::string target, duration, stirrerOn, stirrerOff;
  bool enabled, brewerCall, stirrer;
  std::string message, name, mode;
  int extraHeat, extraRest, extraEnd;
};

// The four number columns keep apart, 41 to 50, 101 to 110, 201 to 210 and 301 to 310, so a
// swapped column shows. Row 5 gives 45, 105, 205, 305, on, no call, stirrer on, and 5, 5, -1 for
// the extras, where -1 means no entry selected. The umlauts and the long dash take different bytes
// in UTF-8 and Windows-1252.
inline RowValues valuesOfRow(int n) {
  const std::string s = std::to_string(n);
  return {std::to_string(40 + n), std::to_string(100 + n), std::to_string(200 + n), std::to_string(300 + n),
          n % 2 == 1, n % 3 == 0, n % 4 == 1,
          "Ruf " + s + "; Jod-Probe – Würze prüfen", "Rast Ä" + s, modeOfRow(n),
          n, 10 - n, n == 5 ? -1 : n % 7};
}

inline void fillEveryField(MashSchedule& schedule) {
  for (int n = 1; n <= MashSchedule::kRows; ++n) {
    RestRow& r = schedule.row(n);
    const RowValues v = valuesOfRow(n);
    r.Solltempwahl.setText(v.target);
    r.Solldauerwahl.setText(v.duration);
    r.RWEinWahl.setText(v.stirrerOn);
    r.RWAusWahl.setText(v.stirrerOff);
    r.Rastwahl.setChecked(v.enabled);
    r.Brauerrufwahl.setChecked(v.brewerCall);
    r.Ruehrwerkwahl.setChecked(v.stirrer);
    r.RastMeldeWahl.setText(v.message);
    r.RastNameWahl.setText(v.name);
    // Goes through the helper because a mode is a text and a picture together, and
    // expectEveryField checks both.
    setRestStartMode(r.RastTypBtn, v.mode);
    r.ZF_HA.setItemIndex(v.extraHeat);
    r.ZF_RA.setItemIndex(v.extraRest);
    r.ZF_RE.setItemIndex(v.extraEnd);
  }
}

// Lines 1 … 130 of the filled schedule.
inline std::vector<std::string> expectedRecipeLines() {
  std::vector<std::string> lines(130);
  const auto flag = [](bool on) { return std::string(on ? "TRUE" : "FALSE"); };
  for (int n = 1; n <= 10; ++n) {
    const RowValues v = valuesOfRow(n);
    const auto at = [&](int block) -> std::string& { return lines[static_cast<std::size_t>(block + n - 1)]; };
    lines[static_cast<std::size_t>(2 * n - 2)] = v.target;
    lines[static_cast<std::size_t>(2 * n - 1)] = v.duration;
    at(20) = v.stirrerOn;
    at(30) = v.stirrerOff;
    at(40) = flag(v.enabled);
    at(50) = flag(v.brewerCall);
    at(60) = flag(v.stirrer);
    at(70) = v.message;
    at(80) = v.name;
    at(90) = v.mode;
    at(100) = std::to_string(v.extraHeat);
    at(110) = std::to_string(v.extraRest);
    at(120) = std::to_string(v.extraEnd);
  }
  return lines;
}

// Every field of the schedule holds the filled values.
inline void expectEveryField(const MashSchedule& schedule) {
  for (int n = 1; n <= MashSchedule::kRows; ++n) {
    const RestRow& r = schedule.row(n);
    const RowValues v = valuesOfRow(n);
    // Names the row in each failure, since the checks below read alike for all rows.
    SCOPED_TRACE("row " + std::to_string(n));
    EXPECT_EQ(r.Solltempwahl.text(), v.target);
    EXPECT_EQ(r.Solldauerwahl.text(), v.duration);
    EXPECT_EQ(r.RWEinWahl.text(), v.stirrerOn);
    EXPECT_EQ(r.RWAusWahl.text(), v.stirrerOff);
    EXPECT_EQ(r.Rastwahl.checked(), v.enabled);
    EXPECT_EQ(r.Brauerrufwahl.checked(), v.brewerCall);
    EXPECT_EQ(r.Ruehrwerkwahl.checked(), v.stirrer);
    EXPECT_EQ(r.RastMeldeWahl.text(), v.message);
    EXPECT_EQ(r.RastNameWahl.text(), v.name);
    EXPECT_EQ(r.RastTypBtn.text(), v.mode);
    EXPECT_EQ(r.RastTypBtn.picture(), restStartModePicture(v.mode));
    EXPECT_EQ(r.ZF_HA.itemIndex(), v.extraHeat);
    EXPECT_EQ(r.ZF_RA.itemIndex(), v.extraRest);
    EXPECT_EQ(r.ZF_RE.itemIndex(), v.extraEnd);
  }
}

}  // namespace treberon::testing
