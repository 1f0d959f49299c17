#pragma once
// The remote settings as the program holds them: read from
// "Setup/Fernzugriff.ini" at the start, written atomically by the settings
// page, and handed to every listener (the HTTP server, the MQTT client) on
// each change, so that a change takes effect without a restart. The two
// passwords are kept in the secret store.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/SecretStore.h"
#include "core/FileIo.h"
#include "core/WatchedName.h"
#include "remote/RemoteSettings.h"

namespace treberon::remote {

class RemoteSettingsStore {
 public:
  static constexpr const char* kFile = "Setup/Fernzugriff.ini";
  // Keys in the secret store.
  static constexpr const char* kWebPasswordKey = "Fernzugriff/Web/Passwort";
  static constexpr const char* kMqttPasswordKey = "Fernzugriff/MQTT/Passwort";

  using Listener = std::function<void(const RemoteSettings&)>;

  RemoteSettingsStore(std::string programDir, SecretStore& secrets);

  // Reads the file; a missing file gives the defaults. Returns the German
  // messages for lines that could not be used (their values keep the
  // default). Listeners hear of the result when it differs.
  std::vector<std::string> load();
  // Writes the file atomically and hands the settings to the listeners;
  // false (and nothing changes) when the file could not be written.
  bool save(const RemoteSettings& settings);

  // Reads the file again when someone else has changed, replaced or
  // removed it since the last load or save (one look at its stamp);
  // nothing when it stands as it was.
  std::optional<std::vector<std::string>> reloadIfChanged();
  // Off: the file is read by load and written by save alone, and
  // reloadIfChanged looks at nothing (a dry run, whose folder no one else
  // edits and which serves no remote access).
  void setWatched(bool watched) { watched_ = watched; }

  const RemoteSettings& settings() const { return settings_; }
  std::filesystem::path path();

  // Called now with the current settings and on every later change.
  // Returns an id for removeListener.
  int addListener(Listener listener);
  void removeListener(int id);

  // The passwords; an empty one means none is set. A changed one is also
  // told to the listeners (with the same settings).
  std::string webPassword() const;
  std::string mqttPassword() const;
  bool setWebPassword(const std::string& password);
  bool setMqttPassword(const std::string& password);

 private:
  void apply(const RemoteSettings& settings);
  void notify();
  bool setPassword(const char* key, const std::string& password);
  std::string secret(const char* key) const;

  WatchedName file_;
  SecretStore& secrets_;
  RemoteSettings settings_;
  std::optional<fileio::FileStamp> stamp_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
  bool watched_ = true;
};

}  // namespace treberon::remote
