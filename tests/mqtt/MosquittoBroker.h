#pragma once
// A real mosquitto broker for the tests, on 127.0.0.1 at a free port, with a
// config file of its own in a temp folder; killed when the test is over.
// It keeps nothing on disk, so a restart forgets every retained message.
#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "fakes/TempDir.h"

namespace treberon::testing {

// A free TCP port on 127.0.0.1 at this moment.
int freeTcpPort();

class MosquittoBroker {
 public:
  struct Options {
    std::string user;  // with a password: only this login is let in
    std::string password;
    bool tls = false;  // a CA and a server certificate for 127.0.0.1 are made
  };

  MosquittoBroker();
  explicit MosquittoBroker(Options options);
  ~MosquittoBroker();

  int port() const { return port_; }
  // The CA that signed the broker's certificate (with `tls`).
  std::filesystem::path caFile() const { return dir_ / "ca.crt"; }
  // kill -9, and waits until it is gone.
  void kill();
  // Starts it again on the same port; waits until it takes connections.
  void start();

 private:
  void writeConfig();

  Options options_;
  fakes::TempDir dir_;
  int port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace treberon::testing
