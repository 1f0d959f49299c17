#pragma once
// A blocking serial port in the manner of the KMTronic card's needs: calls
// raise no errors, each leaves its error code in LastError (0 = success).
#include <string>
#include <string_view>

namespace treberon {

enum class Parity { None, Odd, Even };

struct SerialSettings {
  int baudRate = 9600;
  int dataBits = 8;
  Parity parity = Parity::None;
  int stopBits = 1;
  bool softwareFlow = false;
  bool hardwareFlow = false;
  bool operator==(const SerialSettings&) const = default;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // "COMn" or a device path; closes a connection still open first.
  virtual void Connect(const std::string& port) = 0;
  virtual void Config(const SerialSettings& settings) = 0;
  virtual void SendString(std::string_view bytes) = 0;
  virtual void CloseSocket() = 0;
  virtual int LastError() const = 0;
};

}  // namespace treberon
