// Fuehlwerk's Settings.txt: any bytes read without harm, and what a read
// takes in is written back and read again unchanged.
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
  const BridgeSettingsReading second = file.read();
  treberon::fuzz::require(second.temperatureFilePath == first.temperatureFilePath &&
                              second.sensorIndex == first.sensorIndex,
                          "Settings.txt reads back what was written");
  return 0;
}
