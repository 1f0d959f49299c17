#pragma once
// The start settings Setup/settings.txt: a recipe (lines 1 … 130) followed
// by eleven lines of process options, so the program starts with the
// schedule and options the brewer stored last.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/RecipeFile.h"
#include "core/Form.h"
#include "core/SharedState.h"

namespace treberon {

inline constexpr int kStartSettingsLines = 141;
inline constexpr const char* kStartSettingsFile = "Setup/settings.txt";

class StartSettings {
 public:
  StartSettings(Form& form1, SharedState& state, RecipeFile& recipe);

  // Runs when the caption of Button31 has been restored, so the progress
  // display shows the view that the caption names.
  void setProgressViewFollower(std::function<void()> follower) { progressViewFollower_ = std::move(follower); }
  // The restored caption of Button1 becomes the alarm mode with its timing.
  void setAlarmModeFollower(std::function<void()> follower) { alarmModeFollower_ = std::move(follower); }

  // Lines 1 … 141 as the rows and options show them now.
  std::vector<std::string> values() const;
  // One atomic write of all 141 lines; false when it failed (an existing
  // file is then whole).
  bool SaveStartSettings(const std::filesystem::path& path) const;
  // Nothing when all lines were read.
  std::optional<RecipeLoadFailure> LoadStartSettings(const std::filesystem::path& path);

 private:
  std::optional<RecipeLoadFailure> applyOptions(const RecipeReader& reader);

  SharedState& state_;
  RecipeFile& recipe_;
  Button& alarmMode_;          // Button1
  CheckBox& sensorWatch_;      // CheckBox33
  CheckBox& heaterPulsed_;     // CheckBox34
  CheckBox& heaterGradient_;   // CheckBox36
  CheckBox& tempHysteresis_;   // CheckBox37
  Button& progressView_;       // Button31
  CheckBox& heaterWatch_;      // CheckBox41
  std::function<void()> progressViewFollower_;
  std::function<void()> alarmModeFollower_;
};

}  // namespace treberon
