#pragma once
// A machine without sensor links, for runs of the engine on its own (the
// simulator, benchmarks): no Arduino answers, no serial port opens, no
// sensor program starts and no 1-Wire sensor is read.
#include "links/SensorLinks.h"

namespace treberon {

class NoLinkHardware {
 public:
  NoLinkHardware() = default;
  NoLinkHardware(const NoLinkHardware&) = delete;
  NoLinkHardware& operator=(const NoLinkHardware&) = delete;

  LinkPorts ports() {
    return {network_, [] { return std::unique_ptr<ReadableSerialPort>(); }, programs_, w1_};
  }

 private:
  struct NoNetwork : UdpPort {
    bool send(const std::string&, int, std::string_view) override { return false; }
    bool listen(int) override { return false; }
    void stopListening() override {}
    void setReceiver(std::function<void(std::string, std::string)>) override {}
  } network_;
  struct NoPrograms : ProcessStarter {
    Id start(const Command&) override { return 0; }
    std::optional<int> exitStatus(Id) override { return -1; }
    void end(Id) override {}
    void endStarted() override {}
  } programs_;
  // Never answers: there is no bus to read.
  struct NoW1 : W1SensorScanner {
    std::filesystem::path defaultFolder() const override { return "/sys/bus/w1/devices"; }
    void scan(const std::filesystem::path&, std::function<void(W1Scan)>) override {}
  } w1_;
};

}  // namespace treberon
