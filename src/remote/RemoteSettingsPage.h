#pragma once
// The page "Fernzugriff": shows the remote settings, and "Übernehmen"
// checks the brewer's input, keeps the passwords in the secret store and
// writes Setup/Fernzugriff.ini, which takes effect at once.
#include <string>

#include "core/Form.h"
#include "remote/RemoteSettingsStore.h"

namespace treberon::remote {

class RemoteSettingsPage {
 public:
  RemoteSettingsPage(Form& form1, RemoteSettingsStore& store);

  // Fills the fields from the store (the password fields stay empty).
  void show();
  // "Übernehmen": true when everything was kept.
  bool FernUebernehmenClick();
  // What the page tells the brewer after "Übernehmen".
  std::string message() const;

 private:
  std::string text(const char* name) const;
  bool checked(const char* name) const;
  void tell(const std::string& message);
  void showPasswordState();

  Form& form_;
  RemoteSettingsStore& store_;
};

}  // namespace treberon::remote
