/*
 * Implements the six hardware interfaces with stubs that answer as each interface reports failure,
 * and offers them together through ports(). Relay code therefore runs its ordinary error paths
 * without special cases. The reference from ports() is valid only as long as this object lives.
 */
#pragma once
// A machine without relay hardware, for runs of the engine on its own (the
// simulator, benchmarks): every device is missing, nothing is sent and no
// script starts.
#include "relays/RelayPorts.h"

namespace treberon {

class NoRelayHardware {
 public:
  NoRelayHardware() = default;
  // ports_ is built on this object's own stubs, so a copy could end up tied to the stubs of the
  // original.
  NoRelayHardware(const NoRelayHardware&) = delete;
  NoRelayHardware& operator=(const NoRelayHardware&) = delete;

  RelayPorts& ports() { return ports_; }

 private:
  struct NoPortIo : PortIo {
    // With no access granted and no ports listed, ParallelPort::Out32 returns without writing or
    // opening anything.
    bool ioperm(std::uint16_t) override { return false; }
    void outb(std::uint8_t, std::uint16_t) override {}
    std::vector<ParportInfo> parports() override { return {}; }
    int openParport(int) override { return -1; }
    bool writeParportData(int, std::uint8_t) override { return false; }
    void closeParport(int) override {}
  };
  struct NoLibFtdi : LibFtdi {
    // The null context makes FT_Open fail at once, so the other calls are not reached through
    // FtdiD2xx.
    Context ftdi_new() override { return nullptr; }
    void ftdi_free(Context) override {}
    int ftdi_usb_open_index(Context, int) override { return -1; }
    int ftdi_set_baudrate(Context, int) override { return -1; }
    int ftdi_set_bitmode(Context, unsigned char, unsigned char) override { return -1; }
    int ftdi_write_data(Context, const unsigned char*, int) override { return -1; }
    int ftdi_usb_close(Context) override { return -1; }
  };
  struct NoSerialPort : SerialPort {
    void Connect(const std::string&) override {}
    void Config(const SerialSettings&) override {}
    void SendString(std::string_view) override {}
    void CloseSocket() override {}
    // Non-zero from the start, so KmtronicRelayCard::write skips Config, stops after its first
    // command and returns false.
    int LastError() const override { return 2; }  // no such device
  };
  struct NoHidApi : HidApi {
    // Keeps IowKit::load false, so the IO-Warrior card gives up before it looks for a device.
    int hid_init() override { return -1; }
    int hid_exit() override { return 0; }
    std::vector<HidDeviceInfo> hid_enumerate(std::uint16_t, std::uint16_t) override { return {}; }
    Device hid_open_path(const std::string&) override { return nullptr; }
    int hid_write(Device, const std::uint8_t*, std::size_t) override { return -1; }
    void hid_close(Device) override {}
  };
  struct NoPlugs : PlugClient {
    void post(PlugRequest) override {}
    bool pending() const override { return false; }
  };
  struct NoScripts : ScriptStarter {
    bool start(const std::filesystem::path&) override { return false; }
  };

  NoPortIo portIo_;
  NoLibFtdi libftdi_;
  NoSerialPort serial_;
  NoHidApi hidapi_;
  NoPlugs plugs_;
  NoScripts scripts_;
  // Must stay the last member: members are constructed in order of declaration, and the stubs have
  // to exist before ports_ is bound to them.
  RelayPorts ports_{portIo_, libftdi_, serial_, hidapi_, plugs_, scripts_};
};

}  // namespace treberon
