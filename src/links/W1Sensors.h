#pragma once
// The DS18B20 temperature sensors on the kernel's 1-Wire driver (w1-gpio,
// w1-therm): each shows as a folder 28-… with the file w1_slave. Reading
// that file starts a conversion and takes about 750 ms a sensor, so the
// program reads them only through the scanner port, away from the UI.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treberon {

// What one read of w1_slave gave: thousandths of a degree, or why it is no
// reading. The same refusals as Externe_Sensorsoftware.bat: a file cut
// short, a wrong checksum, an all-zero scratchpad (a data line shorted to
// ground reads nine zeros, whose checksum is 0), a value outside the
// DS18B20's -55 … 125 °C.
struct W1Value {
  std::optional<int> milliC;
  std::string refusal;  // German, empty for a reading
};
W1Value parseW1Slave(std::string_view content);

struct W1Sensor {
  std::string id;  // "28-0316a2795dff"
  W1Value value;
};

struct W1Scan {
  std::filesystem::path folder;
  bool folderFound = false;  // no folder: no 1-Wire master (the overlay w1-gpio)
  std::vector<W1Sensor> sensors;  // by id
};

// A sensor id as the kernel names a DS18B20: "28-" and letters or digits.
bool isW1SensorId(std::string_view id);

// Lists the DS18B20 in `folder` and reads each w1_slave once (at most a few
// hundred bytes). Blocks for the reads: run it off the UI thread.
W1Scan readW1Sensors(const std::filesystem::path& folder);

// Lists and reads the DS18B20 without blocking the caller.
class W1SensorScanner {
 public:
  virtual ~W1SensorScanner() = default;
  // The folder of the 1-Wire devices unless the brewer names another: as
  // the shipped script has it, TREBERON_W1_DEVICES, else /sys/bus/w1/devices.
  virtual std::filesystem::path defaultFolder() const = 0;
  // readW1Sensors(folder) elsewhere; `done` runs later on the caller's
  // thread (never inside scan), or not at all once the scanner is gone.
  virtual void scan(const std::filesystem::path& folder, std::function<void(W1Scan)> done) = 0;
};

}  // namespace treberon
