/*
 * Implements the fake relay devices, each of which keeps its own records and also appends what
 * reached it to one shared log, which gives tests the order across channels. Failures a device
 * could really have come back as return codes or a last error, steered by public switches. Misuse
 * by the calling layer, such as a freed context, a handle closed twice or a call before
 * initialisation, throws std::logic_error instead, so it cannot pass for a hardware fault.
 */
#include "fakes/FakeRelayHardware.h"

#include <cstdio>
#include <stdexcept>

namespace treberon::fakes {

// Two lower-case digits per byte with single spaces between: the bytes 7 and 192 give "07 c0", and
// no bytes give an empty string.
std::string hexBytes(const std::uint8_t* data, std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) {
    char b[4];
    std::snprintf(b, sizeof b, "%02x", data[i]);
    if (!s.empty()) s += ' ';
    s += b;
  }
  return s;
}

// ---- parallel port ----

bool FakePortIo::ioperm(std::uint16_t) {
  ++permissionRequests;
  return directAccess;
}

void FakePortIo::outb(std::uint8_t value, std::uint16_t address) {
  outbs.push_back({address, value});
  log_.push_back("lpt " + std::to_string(address) + " " + std::to_string(value));
}

// Handles count up from 3 and are not reused, so a stale handle stays recognisable after a later
// open. An unknown number and a device that does not work both give -1.
int FakePortIo::openParport(int number) {
  for (const auto& p : parportList) {
    if (p.number == number && deviceWorks) {
      openHandles.insert(nextHandle_);
      return nextHandle_++;
    }
  }
  return -1;
}

bool FakePortIo::writeParportData(int handle, std::uint8_t value) {
  if (openHandles.count(handle) == 0) throw std::logic_error("write to a parport that is not open");
  if (!deviceWorks) return false;
  deviceWrites.push_back(value);
  log_.push_back("parport " + std::to_string(value));
  return true;
}

void FakePortIo::closeParport(int handle) {
  // The erase finds nothing for a handle that was never opened as well as for one already closed.
  if (openHandles.erase(handle) == 0) throw std::logic_error("parport closed twice");
}

// ---- libftdi ----

FakeLibFtdi::Board* FakeLibFtdi::board(Context context) const {
  // A context that was freed must never come back: the layer would be using freed memory.
  if (contexts_.count(context) == 0) throw std::logic_error("libftdi call on a freed context");
  return static_cast<Board*>(context);
}

LibFtdi::Context FakeLibFtdi::ftdi_new() {
  if (!missing.empty()) return nullptr;
  auto* b = new Board;
  contexts_.insert(b);
  ++liveContexts;
  return b;
}

void FakeLibFtdi::ftdi_free(Context context) {
  Board* b = board(context);
  // The order is close, then free; a failed open leaves the index at -1, so such a context may be
  // freed without a close.
  if (b->index >= 0) throw std::logic_error("context freed while its board is open");
  contexts_.erase(context);
  delete b;
  --liveContexts;
  calls.push_back("free");
}

int FakeLibFtdi::ftdi_usb_open_index(Context context, int index) {
  calls.push_back("open " + std::to_string(index));
  if (failing == Step::Open || index >= boards) return -3;
  board(context)->index = index;
  ++openBoards;
  return 0;
}

int FakeLibFtdi::ftdi_set_baudrate(Context context, int baudrate) {
  // Called only for its check, which throws when the context is not live.
  board(context);
  calls.push_back("baud " + std::to_string(baudrate));
  return fails(Step::BaudRate);
}

int FakeLibFtdi::ftdi_set_bitmode(Context context, unsigned char bitmask, unsigned char mode) {
  board(context);
  calls.push_back("bitmode " + hexBytes(&bitmask, 1) + " " + std::to_string(mode));
  return fails(Step::BitMode);
}

int FakeLibFtdi::ftdi_write_data(Context context, const unsigned char* buffer, int size) {
  // Without an open board the write returns before it is noted in calls.
  if (board(context)->index < 0) return -666;
  calls.push_back("write " + hexBytes(buffer, static_cast<std::size_t>(size)));
  // Both failures are noted in calls but leave pins and the shared log alone, since no byte
  // arrived: Write reports an error, ShortWrite reports zero bytes taken.
  if (failing == Step::Write) return -1;
  if (failing == Step::ShortWrite) return 0;
  pins.insert(pins.end(), buffer, buffer + size);
  log_.push_back("ftdi " + hexBytes(buffer, static_cast<std::size_t>(size)));
  return size;
}

int FakeLibFtdi::ftdi_usb_close(Context context) {
  Board* b = board(context);
  calls.push_back("close");
  // The board is let go even when the Close step is set to fail, so the context can still be
  // freed. The index check keeps a second close from lowering the count again.
  if (b->index >= 0) --openBoards;
  b->index = -1;
  return fails(Step::Close);
}

// ---- serial port ----

void FakeSerialPort::Connect(const std::string& port) {
  connects.push_back(port);
  open_ = present.count(port) != 0;
  lastError_ = open_ ? 0 : 2;
}

void FakeSerialPort::Config(const SerialSettings& settings) {
  configs.push_back(settings);
  lastError_ = (!open_ || configFails) ? 22 : 0;
}

void FakeSerialPort::SendString(std::string_view bytes) {
  const std::string hex = hexBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ++sendAttempts;
  // The limit counts sends that went out: with stallsAfter at 2 the third fails, and so do later
  // ones, because sent no longer grows. The test for a negative value must come before the cast to
  // an unsigned size.
  if (!open_ || (stallsAfter >= 0 && sent.size() >= static_cast<std::size_t>(stallsAfter))) {
    lastError_ = 5;
    return;
  }
  lastError_ = 0;
  sent.push_back(hex);
  log_.push_back("serial " + hex);
}

void FakeSerialPort::CloseSocket() {
  ++closes;
  open_ = false;
}

// ---- hidapi ----

int FakeHidApi::hid_init() {
  calls.push_back("init");
  if (!libraryPresent) return -1;
  initialised = true;
  return 0;
}

int FakeHidApi::hid_exit() {
  calls.push_back("exit");
  if (openDevices != 0) throw std::logic_error("hidapi left with devices open");
  initialised = false;
  return 0;
}

std::vector<HidDeviceInfo> FakeHidApi::hid_enumerate(std::uint16_t vendorId, std::uint16_t productId) {
  if (!initialised) throw std::logic_error("hidapi used before hid_init");
  calls.push_back("enumerate");
  std::vector<HidDeviceInfo> found;
  for (const auto& d : devices) {
    // Product id 0 matches every product of the vendor; the vendor id has no such wildcard here.
    if (d.vendorId == vendorId && (productId == 0 || d.productId == productId)) found.push_back(d);
  }
  return found;
}

// Each call adds two entries, so halving the size numbers the boards: the first gets usb-0-1 and
// usb-0-0, the second usb-1-1 and usb-1-0. After unplugAll the numbering starts again at 0.
void FakeHidApi::plugIn(std::uint16_t productId) {
  // The special-mode interface is listed first, as the bus may do.
  const std::string base = "usb-" + std::to_string(devices.size() / 2) + "-";
  devices.push_back({base + "1", 0x07C0, productId, 1});
  devices.push_back({base + "0", 0x07C0, productId, 0});
}

HidApi::Device FakeHidApi::hid_open_path(const std::string& path) {
  if (!initialised) throw std::logic_error("hidapi used before hid_init");
  calls.push_back("open " + path);
  for (const auto& d : devices) {
    if (d.path == path) {
      ++openDevices;
      // The handle is a heap copy of the path, owned by the caller until hid_close deletes it. It
      // does not point into devices, so it outlives an unplugging.
      return new std::string(path);
    }
  }
  return nullptr;
}

int FakeHidApi::hid_write(Device device, const std::uint8_t* data, std::size_t length) {
  const auto* path = static_cast<std::string*>(device);
  for (const auto& d : devices) {
    // The path is looked up again at each write, so a handle fails once its device leaves the list
    // and works again if the same path returns.
    if (d.path == *path) {
      writes.push_back(hexBytes(data, length));
      log_.push_back("iow " + writes.back());
      return static_cast<int>(length);
    }
  }
  return -1;  // unplugged
}

void FakeHidApi::hid_close(Device device) {
  calls.push_back("close");
  delete static_cast<std::string*>(device);
  --openDevices;
}

// ---- plugs and scripts ----

void FakePlugClient::post(PlugRequest request) {
  if (!missing.empty()) return;
  // The log line has to be built before the request is moved away below.
  log_.push_back("plug " + std::to_string(request.load) + " " + request.bodyFile.filename().string());
  requests.push_back(std::move(request));
}

bool FakeScriptStarter::start(const std::filesystem::path& script) {
  ++attempts;
  // A failed start still counts as an attempt and is logged, but gets no entry in starts.
  if (missing.count(script.string()) != 0) {
    log_.push_back("batch failed " + script.string());
    return false;
  }
  starts.push_back({script.string(), scheduler_.nowMs()});
  log_.push_back("batch " + script.string());
  return true;
}

}  // namespace treberon::fakes
