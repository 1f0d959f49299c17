/*
 * Holds the current settings in memory and keeps file, memory and listeners in step. load and save
 * both end in apply, which stores the new value and notifies; a password change notifies directly,
 * as the settings stay equal. The stamp of the last load or save lets reloadIfChanged tell a
 * foreign edit from the store's own write.
 */
#include "remote/RemoteSettingsStore.h"

#include "core/FileIo.h"

namespace treberon::remote {

RemoteSettingsStore::RemoteSettingsStore(std::string programDir, SecretStore& secrets)
    : file_(std::move(programDir), kFile), secrets_(secrets) {}

std::filesystem::path RemoteSettingsStore::path() { return file_.look().path; }

std::optional<std::vector<std::string>> RemoteSettingsStore::reloadIfChanged() {
  if (!watched_ || file_.look().stamp == stamp_) return std::nullopt;
  return load();
}

std::vector<std::string> RemoteSettingsStore::load() {
  const auto [file, stamp] = file_.look();
  // The stamp is taken before the read: if the file changes in between, the next reloadIfChanged
  // sees another stamp and reads again.
  stamp_ = stamp;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    apply(RemoteSettings{});
    return {};
  }
  const auto bytes = fileio::readAll(file);
  if (!bytes) {
    apply(RemoteSettings{});
    return {"Die Datei " + file.string() + " kann nicht gelesen werden; es gelten die Standardwerte."};
  }
  ParsedRemoteSettings parsed = parseRemoteSettings(*bytes);
  apply(parsed.settings);
  return std::move(parsed.problems);
}

bool RemoteSettingsStore::save(const RemoteSettings& settings) {
  if (!fileio::replaceIfChanged(path(), remoteSettingsText(settings))) return false;
  // Without the new stamp, reloadIfChanged would take this write for someone else's.
  stamp_ = file_.look().stamp;
  apply(settings);
  return true;
}

void RemoteSettingsStore::apply(const RemoteSettings& settings) {
  // Equal settings stay silent. Otherwise settings_ is set before notify, so a listener that asks
  // settings() gets the new value.
  if (settings == settings_) return;
  settings_ = settings;
  notify();
}

void RemoteSettingsStore::notify() {
  // A listener may add or remove listeners: work on a copy.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(settings_);
}

int RemoteSettingsStore::addListener(Listener listener) {
  const int id = nextId_++;
  // The first call comes before the entry is stored and before the caller knows the id.
  listener(settings_);
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void RemoteSettingsStore::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::string RemoteSettingsStore::secret(const char* key) const { return secrets_.read(key).value_or(""); }
std::string RemoteSettingsStore::webPassword() const { return secret(kWebPasswordKey); }
std::string RemoteSettingsStore::mqttPassword() const { return secret(kMqttPasswordKey); }
bool RemoteSettingsStore::setPassword(const char* key, const std::string& password) {
  // An unchanged password counts as success without a write or a notify, so listeners are not
  // disturbed.
  if (secrets_.read(key).value_or("") == password) return true;
  if (!secrets_.write(key, password)) return false;
  // A new broker password means a new connection.
  notify();
  return true;
}
bool RemoteSettingsStore::setWebPassword(const std::string& password) { return setPassword(kWebPasswordKey, password); }
bool RemoteSettingsStore::setMqttPassword(const std::string& password) {
  return setPassword(kMqttPasswordKey, password);
}

}  // namespace treberon::remote
