/*
 * Binds the main window's controls to the brew once, at construction, and from then on translates
 * both ways between them and the sequencer. An edit passes through controlChanged to the listener,
 * which reads the changed rest back with readRest, so a plan kept elsewhere follows the screen.
 * The show functions go the other way and only set controls; no brew state is kept here. Rests are
 * numbered 1 to 10 throughout, while the array behind them starts at 0. The looks come in pairs:
 * what showStarting, showRunning and showPaused change is taken back by showStopped and
 * showRestsIdle together.
 */
#include "process/BrewScreen.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "config/RestRow.h"

namespace treberon {
namespace {

// Written as 0xRRGGBB, red in the high byte.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kSkyBlue = 0xA6CAF0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Empty when the text is no number, so the caller picks the fallback. 4294967366 comes out as
// 2147483647, still far outside a rest field's range.
std::optional<int> clampedInt(const std::string& text) {
  const auto v = numbers::parseInt(text);
  if (!v) return std::nullopt;
  // Clamped, not wrapped: 4294967366 must not turn into 70.
  return static_cast<int>(
      std::clamp<std::int64_t>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Unreadable text counts as 0, so an entry can be read while the brewer is still typing. Only
// invalidRestField tells such text from a real 0.
int numberIn(const Control& c) { return clampedInt(c.text()).value_or(0); }

// The initialisers must stay in the order in which Rest declares its members. The numbered
// controls are offset: rest 3 has Edit23, Label28 and Gauge3.
BrewScreen::Rest restOf(Form& f, int n) {
  const auto field = [n](const char* prefix) { return restControlName(prefix, n); };
  return BrewScreen::Rest{
      .enabled = f.get<CheckBox>(field(restfield::Rastwahl)),
      .target = f.get<Edit>(field(restfield::Solltempwahl)),
      .duration = f.get<Edit>(field(restfield::Solldauerwahl)),
      .brewerCall = f.get<CheckBox>(field(restfield::Brauerrufwahl)),
      .stirrer = f.get<CheckBox>(field(restfield::Ruehrwerkwahl)),
      .stirrerOn = f.get<Edit>(field(restfield::RWEinWahl)),
      .stirrerOff = f.get<Edit>(field(restfield::RWAusWahl)),
      .mode = f.get<BitBtn>(field(restfield::RastTypBtn)),
      .heatFunction = f.get<ComboBox>(field(restfield::ZF_HA)),
      .restFunction = f.get<ComboBox>(field(restfield::ZF_RA)),
      .endFunction = f.get<ComboBox>(field(restfield::ZF_RE)),
      .remaining = f.get<Edit>("Edit" + std::to_string(20 + n)),
      .remainingUnit = f.get<Label>("Label" + std::to_string(25 + n)),
      .gauge = f.get<Gauge>("Gauge" + std::to_string(n)),
  };
}

// Rest consists of references and cannot be default-constructed and filled later, so all ten rows
// are built in one expression; the indices 0 to 9 become rests 1 to 10.
template <std::size_t... I>
std::array<BrewScreen::Rest, 10> restsOf(Form& f, std::index_sequence<I...>) {
  return {restOf(f, static_cast<int>(I) + 1)...};
}

// An unknown mode looks like Independent. The last return serves a value outside the three
// enumerators.
std::uint32_t gaugeColour(std::optional<RestStartMode> mode) {
  if (!mode) return kWhite;
  switch (*mode) {
    case RestStartMode::AboveTarget: return kRed;
    case RestStartMode::BelowTarget: return kSkyBlue;
    case RestStartMode::Independent: return kWhite;
  }
  return kWhite;
}

}  // namespace

BrewScreen::BrewScreen(Form& form1)
    : form_(form1),
      rests_(restsOf(form1, std::make_index_sequence<10>{})),
      start_(form1.get<BitBtn>("BitBtn1")),
      pause_(form1.get<BitBtn>("BitBtn2")),
      stop_(form1.get<BitBtn>("BitBtn3")),
      multiStart_(form1.get<BitBtn>("BitBtn17")),
      scheduledStart_(form1.get<BitBtn>("BitBtn16")),
      recipeLoad_(form1.get<BitBtn>("BitBtn8")),
      recipeSave_(form1.get<BitBtn>("BitBtn9")),
      logLoad_(form1.get<BitBtn>("BitBtn12")),
      logRefresh_(form1.get<Button>("Button18")),
      logAutoUpdate_(form1.get<Button>("Button23")),
      restTable_(form1.get<Panel>("Panel11")),
      restTools_(form1.get<Panel>("Panel15")),
      targetDisplay_(form1.get<Panel>("Panel4")),
      targetStep_(form1.get<UpDown>("UpDown2")),
      kbhImportTab_(form1.get<TabSheet>("TabSheet5")),
      status_(form1.get<Image>("Image5")),
      heaterPicture_(form1.get<Image>("Image2")),
      stirrerPicture_(form1.get<Image>("Image3")),
      coolerPicture_(form1.get<Image>("Image4")),
      alarmPicture_(form1.get<Image>("Image6")),
      statusText_(form1.get<Label>("Label136")),
      brewLog_(form1.get<CheckBox>("CheckBox32")),
      restTimeUnit_(form1.get<ComboBox>("ComboBox30")) {
  // These are exactly the controls readRest reads. One that is read there but missing here would
  // leave the sequencer's plan stale after an edit. The stirrer fields are absent because the plan
  // entry does not hold them.
  for (int n = 1; n <= 10; ++n) {
    const Rest& r = rest(n);
    for (const Control* c : std::initializer_list<const Control*>{
             &r.enabled, &r.target, &r.duration, &r.brewerCall, &r.mode, &r.heatFunction, &r.restFunction,
             &r.endFunction}) {
      planControls_.emplace(c, n);
    }
  }
  planControls_.emplace(&restTimeUnit_, 0);
  // Registered last, so that no change is reported before the map is complete.
  form_.addObserver(this);
}

// The form must still exist here; without this call it would go on notifying a destroyed object.
BrewScreen::~BrewScreen() { form_.removeObserver(this); }

// Only properties that can carry an entered value go on. Enabling, colouring or moving a control,
// as the show functions do, ends at the return.
void BrewScreen::controlChanged(Control& control, Property property) {
  switch (property) {
    case Property::Text:
    case Property::Checked:
    case Property::Items:
    case Property::ItemIndex: break;
    case Property::Visible:
    case Property::Enabled:
    case Property::Hint:
    case Property::Color:
    case Property::Picture:
    case Property::Position:
    case Property::Range:
    case Property::Geometry:
    case Property::ActivePage:
    case Property::Lines:
    case Property::Cells:
    case Property::Font:
    case Property::ReadOnly:
    case Property::Series:
    case Property::Axes:
    case Property::Document:
    case Property::LineAdded: return;
  }
  if (listener_ == nullptr) return;
  // Found by address. Text written to a control outside the map, such as the remaining time, is
  // dropped here and does not count as an edit.
  const auto it = planControls_.find(&control);
  if (it == planControls_.end()) return;
  if (it->second == 0) {
    listener_->timeUnitEdited();
  } else {
    listener_->restEdited(it->second);
  }
}

RestPlanEntry BrewScreen::readRest(int n) const {
  const Rest& r = rest(n);
  RestPlanEntry e;
  e.enabled = r.enabled.checked();
  e.targetC = numberIn(r.target);
  e.durationUnits = numberIn(r.duration);
  // The text decides, not the number: "0" is a hold point, while "00" or an empty field gives 0
  // units without being one.
  e.holdPoint = r.duration.text() == "0";
  e.mode = parseRestStartMode(r.mode.text());
  e.brewerCall = r.brewerCall.checked();
  // A negative index, nothing selected, becomes 0, which RestStep takes as no function requested.
  e.heatFunction = std::max(0, r.heatFunction.itemIndex());
  e.restFunction = std::max(0, r.restFunction.itemIndex());
  e.endFunction = std::max(0, r.endFunction.itemIndex());
  return e;
}

// Rest n sits at index n; index 0 keeps its default entry.
RestPlan BrewScreen::readPlan() const {
  RestPlan plan;
  for (int n = 1; n <= 10; ++n) plan[static_cast<std::size_t>(n)] = readRest(n);
  return plan;
}

// The factor turns the entered units into minutes: a duration of 2 with factor 60 becomes 2 * 60 *
// 60000 = 7200000 ms in setRestFull.
int BrewScreen::readTimeUnitFactor() const { return restTimeUnit_.text() == "Minuten" ? 1 : 60; }

// Reads the raw text instead of using numberIn, whose fallback to 0 would hide a field that holds
// no number. Rests that are switched off are not checked, and the first problem found ends the
// search.
std::optional<std::string> BrewScreen::invalidRestField() const {
  // The ranges of the rest table's fields: a number outside them (say
  // 4294967366 °C) must not reach a control step that would wrap it.
  struct Field { const Edit* edit; const char* what; long long max; };
  for (int n = 1; n <= 10; ++n) {
    const Rest& r = rest(n);
    if (!r.enabled.checked()) continue;
    std::vector<Field> fields = {{&r.target, "Solltemperatur", kMaxTargetC}, {&r.duration, "Rastdauer", kMaxTime}};
    // The stirrer times matter only when the rest runs the stirrer, so leftovers in unused fields
    // do not block a start.
    if (r.stirrer.checked()) {
      fields.push_back({&r.stirrerOn, "Rührwerk-Einschaltzeit", kMaxTime});
      fields.push_back({&r.stirrerOff, "Rührwerk-Ausschaltzeit", kMaxTime});
    }
    for (const Field& field : fields) {
      const std::string& text = field.edit->text();
      const auto value = numbers::parseInt(text);
      const std::string named = "Rast " + std::to_string(n) + ": Die " + field.what + " \"" + text + "\" ";
      if (!value) return named + "ist keine ganze Zahl.\rBitte korrigieren, dann erneut starten.";
      // Compared in 64 bits before anything is narrowed. Both ends are allowed; a duration of 0
      // has to pass because it marks a hold point.
      if (*value < 0 || *value > field.max) {
        return named + "liegt nicht zwischen 0 und " + std::to_string(field.max) +
               ".\rBitte korrigieren, dann erneut starten.";
      }
    }
  }
  return std::nullopt;
}

void BrewScreen::showStarting() { scheduledStart_.setEnabled(false); }

// Without a cooler on the fourth relay its picture is left as it is.
void BrewScreen::showLoadsOff(bool cooler) {
  if (cooler) coolerPicture_.setPicture("Graphics/Kühlung-aus.bmp");
  stirrerPicture_.setPicture("Graphics/Ruehrwerk-aus.bmp");
  heaterPicture_.setPicture("Graphics/Feuer-aus.bmp");
  alarmPicture_.setPicture("Graphics/Alarm-aus.bmp");
}

// The gauge is reset even when hidden, since showStopped makes every gauge visible again.
void BrewScreen::showRestAtStart(int n, bool timeShown, std::optional<RestStartMode> mode) {
  Rest& r = row(n);
  r.remaining.setVisible(timeShown);
  r.remainingUnit.setVisible(timeShown);
  r.gauge.setVisible(timeShown);
  r.gauge.setPosition(0);
  r.gauge.setColor(gaugeColour(mode));
}

// The panel alone carries the lock. The row fields are enabled in both cases, to undo what
// showPaused disabled row by row.
void BrewScreen::setRestTableLocked(bool locked) {
  restTable_.setEnabled(!locked);
  for (Rest& r : rests_) {
    r.enabled.setEnabled(true);
    r.target.setEnabled(true);
    r.duration.setEnabled(true);
  }
}

// Runs at a fresh start and again after each pause, so it must not reset anything that belongs to
// a rest's progress.
void BrewScreen::showRunning(bool brewLogOn) {
  setRestTableLocked(true);
  restTools_.setVisible(false);
  targetStep_.setVisible(true);
  recipeLoad_.setEnabled(false);
  recipeSave_.setEnabled(false);
  logLoad_.setEnabled(false);
  kbhImportTab_.setVisible(false);
  if (brewLogOn) {
    logRefresh_.setEnabled(true);
    logAutoUpdate_.setEnabled(true);
  }
  status_.setPicture("Graphics/Automatik-aktiv.bmp");
}

void BrewScreen::showPaused(int currentRest) {
  status_.setPicture("Graphics/Automatik-pause.bmp");
  // The current and later rests can be edited; the finished ones cannot.
  restTable_.setEnabled(true);
  // No rest can be switched on or off in a pause. With currentRest 3, rows 1 and 2 are closed,
  // while target and duration stay open in rows 3 to 10.
  for (int n = 1; n <= 10; ++n) {
    Rest& r = row(n);
    r.enabled.setEnabled(false);
    const bool past = n < currentRest;
    r.target.setEnabled(!past);
    r.duration.setEnabled(!past);
  }
}

// Leaves highlights, gauge colours and the row tools alone; showRestsIdle resets those later in
// StopBrew.
void BrewScreen::showStopped() {
  scheduledStart_.setEnabled(true);
  setRestTableLocked(false);
  recipeLoad_.setEnabled(true);
  recipeSave_.setEnabled(true);
  logLoad_.setEnabled(true);
  logRefresh_.setEnabled(false);
  logAutoUpdate_.setEnabled(false);
  targetStep_.setVisible(false);
  for (Rest& r : rests_) {
    r.remaining.setVisible(true);
    r.remainingUnit.setVisible(true);
    r.gauge.setVisible(true);
  }
  statusText_.setVisible(false);
  kbhImportTab_.setVisible(true);
  status_.setPicture("Graphics/Automatik-inaktiv.bmp");
  start_.setEnabled(true);
  pause_.setEnabled(true);
  // The multi-brew queue disables this button and changes the Start picture when it is armed, and
  // does not restore them itself.
  multiStart_.setEnabled(true);
  start_.setPicture("Graphics/play.bmp");
}

void BrewScreen::showRestsIdle() {
  for (Rest& r : rests_) {
    r.enabled.clearColor();
    r.gauge.setColor(kWhite);
  }
  restTools_.setVisible(true);
}

void BrewScreen::showRemaining(int n, int units) { row(n).remaining.setText(numbers::formatInt(units)); }

void BrewScreen::showRemainingAsEntered(int n) {
  Rest& r = row(n);
  r.remaining.setText(r.duration.text());
}

// RestStep bounds the percentage only from below, so a value over 100 can arrive here.
void BrewScreen::showRestProgress(int n, int percent) { row(n).gauge.setPosition(percent); }

void BrewScreen::highlightRest(int n) { row(n).enabled.setColor(kHighlight); }

// ProcessTick clears only the rests after the current one, so finished rests stay highlighted
// until showRestsIdle.
void BrewScreen::clearHighlight(int n) { row(n).enabled.clearColor(); }

void BrewScreen::showTarget(Real targetTemp, std::optional<int> restTargetC) {
  targetDisplay_.setCaption(numbers::formatFixed(targetTemp, 18, 1) + " °C");
  // Without a current rest the stepper keeps its last position.
  if (restTargetC) targetStep_.setPosition(*restTargetC);
}

}  // namespace treberon
