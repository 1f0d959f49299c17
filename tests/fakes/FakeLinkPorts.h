#pragma once
// Fakes of the sensor links' ports for the engine tests: a UDP port that
// records what is sent and lets a test deliver datagrams, a serial port fed
// with bytes, and a process starter that records its starts.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/NetworkDefaults.h"
#include "links/ArduinoPorts.h"
#include "links/ProcessStarter.h"

namespace treberon::fakes {

class FakeUdpPort : public UdpPort {
 public:
  struct Sent {
    std::string host;
    int port = 0;
    std::string bytes;
  };
  bool send(const std::string& host, int port, std::string_view bytes) override {
    if (failSends) return false;
    sent.push_back({host, port, std::string(bytes)});
    return true;
  }
  bool listen(int port) override {
    ++listens;
    listening.reset();
    if (busyPort == port) return false;
    listening = port;
    return true;
  }
  void stopListening() override { listening.reset(); }
  void setReceiver(std::function<void(std::string, std::string)> receiver) override {
    receiver_ = std::move(receiver);
  }
  // A datagram arrives on the listening port, by default from the host of
  // the settings' address.
  void deliver(const std::string& datagram, const std::string& senderHost = network::kLanHost) {
    if (listening && receiver_) receiver_(datagram, senderHost);
  }

  std::vector<Sent> sent;
  std::optional<int> listening;
  int listens = 0;
  bool failSends = false;
  int busyPort = 0;  // taken by another program

 private:
  std::function<void(std::string, std::string)> receiver_;
};

// The far end's bytes wait in the system's queue; a read takes up to a
// chunk of them into the port's buffer, as the real port does.
class FakeReadableSerial : public ReadableSerialPort {
 public:
  struct Line {
    std::set<std::string> presentPorts = {"COM4"};
    bool vanished = false;   // the device went away under an open connection
    int device = 1;          // which device stands under the names (another one: a stranger)
    std::deque<char> queue;  // not yet read from the system
    std::vector<std::string> writes;
    std::vector<std::string> connects;
    int bytesRead = 0;
    SerialSettings config;
  };
  explicit FakeReadableSerial(std::shared_ptr<Line> line) : line_(std::move(line)) {}

  // The first device connected is the port's: another one later is refused.
  void Connect(const std::string& port) override {
    line_->connects.push_back(port);
    open_ = !line_->vanished && line_->presentPorts.count(port) != 0;
    error_ = open_ ? 0 : 2;
    if (!open_) return;
    if (!device_) device_ = line_->device;
    if (*device_ != line_->device) {
      open_ = false;
      error_ = kOtherDevice;
    }
  }
  void Config(const SerialSettings& settings) override {
    line_->config = settings;
    error_ = open_ ? 0 : 9;
  }
  void SendString(std::string_view bytes) override {
    const bool up = open_ && !line_->vanished;
    error_ = up ? 0 : 9;
    if (up) line_->writes.emplace_back(bytes);
  }
  void CloseSocket() override { open_ = false; }
  int LastError() const override { return error_; }
  static constexpr std::size_t kChunk = 256;
  std::optional<std::uint8_t> RecvByte(int) override {
    error_ = open_ && !line_->vanished ? 0 : 5;
    if (error_ != 0) return std::nullopt;
    if (buffer_.empty()) {
      const std::size_t n = std::min(kChunk, line_->queue.size());
      buffer_.assign(line_->queue.begin(), line_->queue.begin() + static_cast<std::ptrdiff_t>(n));
      line_->queue.erase(line_->queue.begin(), line_->queue.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (buffer_.empty()) return std::nullopt;
    const char c = buffer_.front();
    buffer_.pop_front();
    ++line_->bytesRead;
    return static_cast<std::uint8_t>(c);
  }
  int Buffered() const override { return static_cast<int>(buffer_.size()); }
  int WaitingData() override { return open_ && !line_->vanished ? static_cast<int>(line_->queue.size()) : 0; }

 private:
  std::shared_ptr<Line> line_;
  std::deque<char> buffer_;
  bool open_ = false;
  int error_ = 0;
  std::optional<int> device_;
};

// Records its starts. A process ends at once with `exitStatusAtOnce`
// unless `keepRunning` is set; then it runs until the program ends it or
// the test finishes it.
class FakeProcessStarter : public ProcessStarter {
 public:
  struct Start {
    std::string file;
    std::vector<std::string> arguments;
    std::string folder;
    std::vector<std::pair<std::string, std::string>> environment;
    std::string errorLog;
    std::int64_t atMs = 0;
    Id id = 0;
    // The value of a variable set for it; nothing when it is not set.
    std::optional<std::string> variable(const std::string& name) const {
      for (const auto& [n, v] : environment) {
        if (n == name) return v;
      }
      return std::nullopt;
    }
  };
  Id start(const Command& command) override {
    const Id id = failStarts ? 0 : nextId_++;
    starts.push_back({command.file.string(), command.arguments, command.workingFolder.string(), command.environment,
                      command.errorLog.string(), clock ? clock() : 0, id});
    if (id != 0) states_[id] = keepRunning ? std::nullopt : std::optional<int>(exitStatusAtOnce);
    return id;
  }
  std::optional<int> exitStatus(Id id) override {
    const auto it = states_.find(id);
    return it == states_.end() ? std::optional<int>(-1) : it->second;
  }
  void end(Id id) override {
    const auto it = states_.find(id);
    if (it == states_.end() || it->second) return;
    it->second = 143;
    endedByProgram.push_back(id);
  }
  void endStarted() override {
    ++ends;
    for (auto& [id, state] : states_) {
      if (!state) state = 143;
    }
  }
  // The process ends by itself.
  void finish(Id id, int status) { states_[id] = status; }
  // The processes that still run.
  std::vector<Id> runningIds() const {
    std::vector<Id> ids;
    for (const auto& [id, state] : states_) {
      if (!state) ids.push_back(id);
    }
    return ids;
  }

  std::vector<Start> starts;
  bool failStarts = false;
  bool keepRunning = false;
  int exitStatusAtOnce = 0;
  std::vector<Id> endedByProgram;
  int ends = 0;
  std::function<std::int64_t()> clock;

 private:
  std::map<Id, std::optional<int>> states_;
  Id nextId_ = 1;
};

}  // namespace treberon::fakes
