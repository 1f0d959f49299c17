#pragma once
// Settings.txt: line 1 the temperature file, line 2 the index of the chosen
// sensor (0 to 3), CR LF.
#include <QString>
#include <optional>

namespace fuehlwerk {

inline constexpr char kBridgeSettingsFileName[] = "Settings.txt";

struct BridgeSettings {
  QString temperatureFilePath;
  int sensorIndex = 0;
};

// What a read found. Line 1 is taken even when line 2 then fails, as the
// lines are read one after the other.
struct BridgeSettingsReading {
  std::optional<QString> temperatureFilePath;
  std::optional<int> sensorIndex;
  QString errorMessage;  // set when the file could not be used
};

class BridgeSettingsFile {
 public:
  explicit BridgeSettingsFile(const QString& folder);

  const QString& path() const { return path_; }
  bool exists() const;
  BridgeSettingsReading read() const;
  // Replaces the file whole or leaves the old one; the error text when it fails.
  std::optional<QString> write(const BridgeSettings& settings) const;

 private:
  QString path_;
};

}  // namespace fuehlwerk
