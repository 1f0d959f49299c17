#pragma once
// The relay hardware of this machine: the parallel ports, libftdi, the
// KMTronic's serial port, hidapi, the HTTP client of the smart plugs and the
// starter of batch files.
#include "platform/CurlPlugClient.h"
#include "platform/DetachedScriptStarter.h"
#include "platform/PosixSerialPort.h"
#include "platform/SystemHidApi.h"
#include "platform/SystemLibFtdi.h"
#include "platform/SystemPortIo.h"
#include "relays/RelayPorts.h"

namespace treberon::platform {

class SystemRelayHardware {
 public:
  SystemRelayHardware() = default;
  SystemRelayHardware(const SystemRelayHardware&) = delete;
  SystemRelayHardware& operator=(const SystemRelayHardware&) = delete;

  RelayPorts& ports() { return ports_; }
  CurlPlugClient& plugs() { return plugs_; }

 private:
  SystemPortIo portIo_;
  SystemLibFtdi libftdi_;
  PosixSerialPort kmtronic_;
  SystemHidApi hidapi_;
  CurlPlugClient plugs_;
  DetachedScriptStarter scripts_;
  RelayPorts ports_{portIo_, libftdi_, kmtronic_, hidapi_, plugs_, scripts_};
};

}  // namespace treberon::platform
