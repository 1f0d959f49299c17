#pragma once
// A machine without sensor links, for runs of the engine on its own (the
// simulator, benchmarks): no Arduino answers, no serial port opens and no
// sensor program starts.
#include "links/SensorLinks.h"

namespace treberon {

class NoLinkHardware {
 public:
  NoLinkHardware() = default;
  NoLinkHardware(const NoLinkHardware&) = delete;
  NoLinkHardware& operator=(const NoLinkHardware&) = delete;

  LinkPorts ports() {
    return {network_, [] { return std::unique_ptr<ReadableSerialPort>(); }, programs_};
  }

 private:
  struct NoNetwork : UdpPort {
    bool send(const std::string&, int, std::string_view) override { return false; }
    bool listen(int) override { return false; }
    void stopListening() override {}
    void setReceiver(std::function<void(std::string, std::string)>) override {}
  } network_;
  struct NoPrograms : ProcessStarter {
    bool start(const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path&) override {
      return false;
    }
    void endStarted() override {}
  } programs_;
};

}  // namespace treberon
