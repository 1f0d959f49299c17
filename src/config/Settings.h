#pragma once
// Settings: every configuration value lives in a control of the main window;
// the SetupFile holds them all, is read at startup and written on every
// temperature tick. Also the handlers of the settings pages: reset, window
// scale, window colour, the notice on "Erweiterte Parameter".
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/SecretStore.h"
#include "config/WorkingCopies.h"
#include "core/FileIo.h"
#include "relays/RelayRepeat.h"
#include "relays/RelaySettings.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/ParsedText.h"
#include "core/SharedState.h"

namespace treberon {

class Settings {
 public:
  // What a load tells the parts that follow it.
  struct Links {
    // Gives all ten rests one start mode (the text of a RestStartMode).
    std::function<void(const std::string& modeText)> setAllRestStartModes;
    // A load begins (true) and has applied all its lines (false).
    std::function<void(bool loading)> loading;
  };

  // Read at startup and written by every save: one name, matched on disk
  // without regard to case, so a Windows-made "setup.txt" is the same file.
  static constexpr const char* kSetupFile = "Setup/Setup.txt";
  static constexpr const char* kFactoryFile = "Setup/Standard_Setup.txt";
  // Base size of the main window, scaled by the window scale factor.
  static constexpr int kBaseWidth = 985;
  static constexpr int kBaseHeight = 663;

  // `relayCopies` are the relay channels' working copies, which a load sets
  // where a line says so and every refresh of the working copies renews;
  // `relayRepeat` follows the ticks of the USB and batch channels.
  Settings(Form& form1, SharedState& state, NoticeWindow& notice, SecretStore& secrets, RelaySettings& relayCopies,
           RelayRepeat& relayRepeat);

  void setLinks(Links links) { links_ = std::move(links); }
  // A dry run keeps the brewer's SetupFile as it is: saves then only
  // refresh the working copies.
  void setWritesFile(bool writes) { writesFile_ = writes; }
  // While held, what a save has to tell the brewer waits; released, it is
  // shown by the next save. The startup holds it, so that the all-off write
  // and the main window come first.
  void holdNotices(bool hold) { noticesHeld_ = hold; }

  // Writes the SetupFile (only when its bytes change) and refreshes the
  // working copies. False when the file could not be written; the brewer is
  // told once, and again only after a save has succeeded in between.
  bool SaveSettings(const std::filesystem::path& path);
  bool SaveSettings() { return SaveSettings(writesFile_ ? setupFilePath() : std::filesystem::path()); }
  void LoadSettings(const std::filesystem::path& path);
  void LoadSettings() { LoadSettings(setupFilePath()); }
  void ResetSettings();  // Button2Click

  void Edit95Exit();
  void ComboBox54Change();
  void PageControl2Change();
  void ComboBox31Change();

  // The SetupFile's bytes as the controls hold them now.
  std::string setupFileBytes() const;
  // The same as UTF-8 text.
  std::string setupFileText() const;
  // The SetupFile under ProgramDir as it stands on disk; a load and a save
  // both go through here.
  std::filesystem::path setupFilePath() const;
  const WorkingCopies& workingCopies() const { return copies_; }
  // The controllers set the pulse times and a newly chosen hysteresis at once.
  WorkingCopies& workingCopies() { return copies_; }
  // The window scale factor of Edit95, 1.0 when it holds no valid one.
  // The Arduino extra functions' names (entries 1 to 10 of ZF_HA1).
  const std::array<std::string, 10>& functionNames() const { return functionNames_; }

 private:
  void applyLine(int number, const std::optional<std::string>& value);
  void applyFlag(const std::string& control, bool on);
  void applyList(const std::string& control, const std::string& value);
  void applyText(const std::string& control, const std::string& value);
  void applyPassword(int plug, const std::string& control, const std::optional<std::string>& value);
  void applyFunctionName(int index, const std::string& name);
  void spreadFunctionNames();
  void setWorkingCopy(int number, const std::optional<std::string>& value);
  void afterLine(int number);
  void afterLastLine();
  void refreshWorkingCopies();
  bool writeSetupFile(const std::filesystem::path& path);
  void storeChangedPasswords();
  void tell(std::string message);
  // The temperature file's name, or the default (with a notice) for one
  // that leaves the Temperatur folder; the field shows what is used.
  std::string temperatureFileName(const std::string& name);
  static constexpr int kTemperatureFileLine = 41;
  void showPendingNotices();
  std::string valueOf(int number) const;
  std::string controlText(std::string_view name) const;
  bool checked(std::string_view name) const;
  void runExit(const char* control);

  Form& form_;
  SharedState& state_;
  NoticeWindow& notice_;
  SecretStore& secrets_;
  RelaySettings& relayCopies_;
  RelayRepeat& relayRepeat_;
  Links links_;
  WorkingCopies copies_;
  std::array<std::string, 10> functionNames_;
  // The passwords as last kept in the store, so that only changes are written.
  std::array<std::optional<std::string>, 4> storedPasswords_;
  // A password the store could not keep: its line keeps it in the file, and
  // the store is asked again once it changes (or at the next start).
  std::array<std::optional<std::string>, 4> refusedPasswords_;
  bool toldPasswordsKept_ = false;
  // Told once per failure: cleared by the next save that succeeds.
  bool toldSaveFailed_ = false;
  std::vector<std::string> pendingNotices_;
  bool noticesHeld_ = false;
  bool saving_ = false;
  bool writesFile_ = true;
  // The control of every line, found once.
  std::array<const Control*, 112> lineControls_{};
  // The boxes every save reads.
  const CheckBox* arduinoBox_ = nullptr;
  const CheckBox* usbBox_ = nullptr;
  const CheckBox* batchBox_ = nullptr;
  // The decimal working copies' texts as last parsed.
  std::array<ParsedText<double>, 6> decimalTexts_;
  // The temperature file's field (its revision) and the name it gave.
  std::optional<std::pair<std::uint64_t, std::string>> checkedFileName_;
  // All that the SetupFile's text is made of, as the last save saw it: the
  // same inputs give the same text, which is then not built again.
  struct TextInputs {
    std::uint64_t controlChanges = 0;
    std::string relais4Role;
    int startMode = 0;
    std::array<std::optional<std::string>, 4> refusedPasswords;
    std::array<std::string, 10> functionNames;
    bool operator==(const TextInputs&) const = default;
  };
  TextInputs textInputs() const;
  std::optional<TextInputs> lastTextInputs_;
  // What the last save wrote or tried to write, and the target as it stood
  // then: an idle program neither rewrites nor rereads the file, and a
  // target that cannot be replaced is not tried again until something changes.
  std::string lastText_;
  std::filesystem::path lastPath_;
  std::optional<fileio::FileStamp> lastFileStamp_;
  bool lastWriteSucceeded_ = false;
  mutable std::string cachedDir_;
  mutable std::filesystem::path cachedSetupPath_;
};

}  // namespace treberon
