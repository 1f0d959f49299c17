// Fuehlwerk's Settings.txt: any bytes read without harm, and what a save
// writes is read back unchanged.
#include <QString>
#include <filesystem>

#include "BridgeSettingsFile.h"
#include "FuzzInput.h"
#include "fakes/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuehlwerk;
  treberon::fakes::TempDir dir;
  dir.write(kBridgeSettingsFileName, treberon::fuzz::bytesOf(data, size));
  const BridgeSettingsFile file(QString::fromStdString(dir.dir()));
  const BridgeSettingsReading first = file.read();
  if (!first.temperatureFilePath || !first.sensorIndex) return 0;
  if (file.write({*first.temperatureFilePath, *first.sensorIndex})) return 0;  // not writable here
  // Compared from the first save on: a character the file's code page lacks
  // is "?" from then on.
  const BridgeSettingsReading saved = file.read();
  treberon::fuzz::require(saved.temperatureFilePath && saved.sensorIndex == first.sensorIndex,
                          "Settings.txt reads back the sensor that was written");
  treberon::fuzz::require(!file.write({*saved.temperatureFilePath, *saved.sensorIndex}), "Settings.txt is written again");
  const BridgeSettingsReading again = file.read();
  treberon::fuzz::require(again.temperatureFilePath == saved.temperatureFilePath && again.sensorIndex == saved.sensorIndex,
                          "Settings.txt reads back what was written");
  return 0;
}
