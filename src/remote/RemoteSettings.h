#pragma once
// The settings of remote access, kept in their own file "Setup/Fernzugriff.ini"
// beside the setup file: the LAN page ([Web]) and the MQTT link ([MQTT]).
// The two passwords live in the secret store, never in this file.
#include <string>
#include <string_view>
#include <vector>

namespace treberon::remote {

struct WebSettings {
  bool active = false;
  std::string address = "127.0.0.1";
  int port = 8080;
  bool control = false;
  // HTTPS with the brewer's own certificate and key (PEM files); plain HTTP
  // while either is empty.
  std::string certificateFile;
  std::string keyFile;
  bool operator==(const WebSettings&) const = default;
};

struct MqttSettings {
  bool active = false;
  std::string server = "127.0.0.1";
  int port = 1883;
  std::string user;
  std::string topic = "treberon";
  bool homeAssistant = true;
  bool control = false;
  std::string caFile;  // TLS to the broker where set
  bool operator==(const MqttSettings&) const = default;
};

struct RemoteSettings {
  WebSettings web;
  MqttSettings mqtt;
  bool operator==(const RemoteSettings&) const = default;
};

// What a read of the file found: the settings, with the default of every
// value that could not be used, and one German message per bad line.
struct ParsedRemoteSettings {
  RemoteSettings settings;
  std::vector<std::string> problems;
};

// The file's text (UTF-8, or Windows-1252 as older editors write it).
ParsedRemoteSettings parseRemoteSettings(std::string_view bytes);
// The file's text for these settings, CR LF line ends, UTF-8.
std::string remoteSettingsText(const RemoteSettings& settings);

// Why a value cannot be used, or an empty text when it can; the settings
// page checks the brewer's input with the same rules as the file.
std::string checkPort(std::string_view text, int& port);
std::string checkAddress(std::string_view text);
std::string checkTopic(std::string_view text);

}  // namespace treberon::remote
