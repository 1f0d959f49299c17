#pragma once
// Stand-ins for the relay hardware that cannot exist here, at the lowest
// layer (the system's parallel port calls, libftdi, hidapi), so that our
// D2XX- and iowkit-shaped layers and the channels above them really run.
// A serial port, the HTTP client and the script starter are faked too, for
// engine tests; the real ones are tested against a pseudo-terminal, a
// loopback server and real scripts. Every fake notes what it did in one
// shared log, so that tests can see the order across channels.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/Scheduler.h"
#include "relays/RelayPorts.h"

namespace treberon::fakes {

using RelayLog = std::vector<std::string>;

std::string hexBytes(const std::uint8_t* data, std::size_t length);

class FakePortIo : public PortIo {
 public:
  explicit FakePortIo(RelayLog& log) : log_(log) {}
  bool ioperm(std::uint16_t address) override;
  void outb(std::uint8_t value, std::uint16_t address) override;
  std::vector<ParportInfo> parports() override { return parportList; }
  int openParport(int number) override;
  bool writeParportData(int handle, std::uint8_t value) override;
  void closeParport(int handle) override;

  bool directAccess = true;              // ioperm is granted
  std::vector<ParportInfo> parportList;  // ports the kernel knows
  bool deviceWorks = true;
  struct Write {
    std::uint16_t address;
    std::uint8_t value;
    bool operator==(const Write&) const = default;
  };
  std::vector<Write> outbs;
  std::vector<std::uint8_t> deviceWrites;
  std::set<int> openHandles;
  int permissionRequests = 0;

 private:
  RelayLog& log_;
  int nextHandle_ = 3;
};

// FTDI boards on the bus; a call can be made to fail.
class FakeLibFtdi : public LibFtdi {
 public:
  enum class Step { None, Open, BaudRate, BitMode, Write, ShortWrite, Close };
  explicit FakeLibFtdi(RelayLog& log) : log_(log) {}
  Context ftdi_new() override;
  void ftdi_free(Context context) override;
  int ftdi_usb_open_index(Context context, int index) override;
  int ftdi_set_baudrate(Context context, int baudrate) override;
  int ftdi_set_bitmode(Context context, unsigned char bitmask, unsigned char mode) override;
  int ftdi_write_data(Context context, const unsigned char* buffer, int size) override;
  int ftdi_usb_close(Context context) override;
  std::string missingLibrary() const override { return missing; }

  int boards = 1;
  std::string missing;                   // set: the library is missing, ftdi_new gives nothing
  Step failing = Step::None;
  std::vector<std::string> calls;        // "open 0", "baud 921600", "bitmode ff 4", "write 02", "close", "free"
  std::vector<std::uint8_t> pins;        // every byte that reached a board
  int liveContexts = 0;
  int openBoards = 0;

 private:
  struct Board {
    int index = -1;  // the board opened, -1 none
  };
  Board* board(Context context) const;
  int fails(Step step) const { return failing == step ? -1 : 0; }
  RelayLog& log_;
  std::set<Context> contexts_;
};

class FakeSerialPort : public SerialPort {
 public:
  explicit FakeSerialPort(RelayLog& log) : log_(log) {}
  void Connect(const std::string& port) override;
  void Config(const SerialSettings& settings) override;
  void SendString(std::string_view bytes) override;
  void CloseSocket() override;
  int LastError() const override { return lastError_; }

  std::set<std::string> present = {"COM3"};  // ports that open
  bool configFails = false;
  int stallsAfter = -1;  // the line takes this many commands, then stalls (-1: never)
  std::vector<std::string> connects;
  std::vector<SerialSettings> configs;
  std::vector<std::string> sent;  // one entry per SendString that went out, as hex
  int sendAttempts = 0;
  int closes = 0;

 private:
  RelayLog& log_;
  bool open_ = false;
  int lastError_ = 0;
};

// IO-Warriors on the bus (each with its two interfaces).
class FakeHidApi : public HidApi {
 public:
  explicit FakeHidApi(RelayLog& log) : log_(log) {}
  int hid_init() override;
  int hid_exit() override;
  std::vector<HidDeviceInfo> hid_enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
  Device hid_open_path(const std::string& path) override;
  int hid_write(Device device, const std::uint8_t* data, std::size_t length) override;
  void hid_close(Device device) override;
  std::string missingLibrary() const override { return libraryPresent ? std::string() : missing; }

  void plugIn(std::uint16_t productId);
  void unplugAll() { devices.clear(); }

  bool libraryPresent = true;
  std::string missing = "hidapi fehlt";  // the message while the library is not present
  std::vector<HidDeviceInfo> devices;
  std::vector<std::string> calls;   // every call, the library's own order
  std::vector<std::string> writes;  // hex of each report
  int openDevices = 0;
  bool initialised = false;

 private:
  RelayLog& log_;
};

class FakePlugClient : public PlugClient {
 public:
  explicit FakePlugClient(RelayLog& log) : log_(log) {}
  void post(PlugRequest request) override;
  bool pending() const override { return false; }  // sent at once
  std::string missingLibrary() const override { return missing; }
  std::vector<PlugRequest> requests;
  std::string missing;  // set: the library is missing, nothing is sent

 private:
  RelayLog& log_;
};

class FakeScriptStarter : public ScriptStarter {
 public:
  FakeScriptStarter(RelayLog& log, const Scheduler& scheduler) : log_(log), scheduler_(scheduler) {}
  bool start(const std::filesystem::path& script) override;

  struct Start {
    std::string path;
    std::int64_t atMs;
  };
  std::set<std::string> missing;  // paths that do not start
  std::vector<Start> starts;      // successful starts only
  int attempts = 0;

 private:
  RelayLog& log_;
  const Scheduler& scheduler_;
};

struct FakeRelayHardware {
  explicit FakeRelayHardware(const Scheduler& scheduler) : scripts(log, scheduler) {}
  FakeRelayHardware(const FakeRelayHardware&) = delete;
  FakeRelayHardware& operator=(const FakeRelayHardware&) = delete;

  RelayLog log;
  FakePortIo portIo{log};
  FakeLibFtdi libftdi{log};
  FakeSerialPort serial{log};
  FakeHidApi hidapi{log};
  FakePlugClient plugs{log};
  FakeScriptStarter scripts;
  RelayPorts ports{portIo, libftdi, serial, hidapi, plugs, scripts};
};

}  // namespace treberon::fakes
