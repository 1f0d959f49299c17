#include "config/StartSettings.h"

#include "config/RecipeText.h"

namespace treberon {
namespace {

// Lines 137 … 139: the three sensor batch files of the scheduled start.
constexpr int kSensorBatches = 3;

}  // namespace

StartSettings::StartSettings(Form& form1, SharedState& state, RecipeFile& recipe)
    : state_(state),
      recipe_(recipe),
      alarmMode_(form1.get<Button>("Button1")),
      sensorWatch_(form1.get<CheckBox>("CheckBox33")),
      heaterPulsed_(form1.get<CheckBox>("CheckBox34")),
      heaterGradient_(form1.get<CheckBox>("CheckBox36")),
      tempHysteresis_(form1.get<CheckBox>("CheckBox37")),
      progressView_(form1.get<Button>("Button31")),
      heaterWatch_(form1.get<CheckBox>("CheckBox41")) {}

std::vector<std::string> StartSettings::values() const {
  std::vector<std::string> lines = recipe_.values();
  lines.push_back(alarmMode_.caption());
  for (const CheckBox* box : {&sensorWatch_, &heaterPulsed_, &heaterGradient_, &tempHysteresis_}) {
    lines.push_back(formatFlag(box->checked()));
  }
  lines.push_back(progressView_.caption());
  // The choice in force is stored, not what the timer dialog showed when it
  // was last left: a brewer who never opened it keeps his stored choice.
  for (int batch = 1; batch <= kSensorBatches; ++batch) lines.push_back(formatFlag(state_.SensorBatchChoice == batch));
  lines.push_back(state_.SensorLeadTime);
  lines.push_back(formatFlag(heaterWatch_.checked()));
  return lines;
}

bool StartSettings::SaveStartSettings(const std::filesystem::path& path) const {
  return writeRecipeText(path, values());
}

std::optional<RecipeLoadFailure> StartSettings::LoadStartSettings(const std::filesystem::path& path) {
  const auto lines = readRecipeText(path);
  if (!lines) return RecipeLoadFailure{};
  const RecipeReader reader(*lines);
  if (auto failure = recipe_.apply(reader)) return failure;
  return applyOptions(reader);
}

std::optional<RecipeLoadFailure> StartSettings::applyOptions(const RecipeReader& reader) {
  // Hands the flag of line n on, or says why line n stops the load.
  const auto flagAt = [&reader](int n, const auto& take) -> std::optional<RecipeLoadFailure> {
    const auto on = parseFlag(reader.line(n));
    if (!on) return reader.failureAt(n, LoadStop::BadFlag);
    take(*on);
    return std::nullopt;
  };
  state_.SensorBatchChoice = 0;
  int n = kRecipeLines + 1;
  alarmMode_.setCaption(reader.line(n++));
  if (alarmModeFollower_) alarmModeFollower_();
  for (CheckBox* box : {&sensorWatch_, &heaterPulsed_, &heaterGradient_, &tempHysteresis_}) {
    if (auto failure = flagAt(n++, [box](bool on) { box->setChecked(on); })) return failure;
  }
  progressView_.setCaption(reader.line(n++));
  if (progressViewFollower_) progressViewFollower_();
  // The last of the three that is ticked is the choice.
  for (int batch = 1; batch <= kSensorBatches; ++batch) {
    const auto choose = [this, batch](bool on) {
      if (on) state_.SensorBatchChoice = batch;
    };
    if (auto failure = flagAt(n++, choose)) return failure;
  }
  state_.SensorLeadTime = reader.line(n++);
  return flagAt(n, [this](bool on) { heaterWatch_.setChecked(on); });
}

}  // namespace treberon
