#pragma once
// Sends the smart-plug requests: an HTTP POST whose body is the content of a
// command file, with basic authentication. Never waits for the plug.
#include <filesystem>
#include <string>

namespace treberon {

struct PlugRequest {
  int load = 0;               // 0 heater .. 3 alarm: one plug
  bool on = false;            // the state the command switches the plug to
  std::string url;            // "http://" + address + ":10000/smartplug.cgi"
  std::string userName;
  std::string password;
  std::filesystem::path bodyFile;  // ON.xml or OFF.xml
};

class PlugClient {
 public:
  // A request ends, answered or not, at the latest this long after it went out.
  static constexpr int kRequestTimeoutMs = 5000;

  virtual ~PlugClient() = default;
  // Returns at once. Each request carries the load's whole state, so a
  // newer request for a plug may take the place of one not yet sent.
  virtual void post(PlugRequest request) = 0;
  // Requests still waiting or under way.
  virtual bool pending() const = 0;
  // Empty while requests can go out; else the German message that the
  // library for them is missing (asking may load it).
  virtual std::string missingLibrary() const { return {}; }
};

}  // namespace treberon
