/*
 * Picks a port and writes the config once, then starts and kills the mosquitto process against
 * that same config as often as a test asks, so a restarted broker keeps its address, login and
 * certificates. The order in the constructor matters: the config needs the port and the temp
 * folder, and the process needs the config. A start counts as done only when a probe connection
 * succeeds, and setup steps that fail throw std::runtime_error.
 */
#include "MosquittoBroker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace treberon::testing {

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = loopback(port);
  const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// Blocks until the shell is done. A program that is not installed or a failed step in an && chain
// gives a non-zero status and so throws.
void run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

int freeTcpPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the kernel choose. getsockname then writes the chosen port over the 0, and the
  // socket is closed so that the broker can bind the port itself.
  sockaddr_in address = loopback(0);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

MosquittoBroker::MosquittoBroker() : MosquittoBroker(Options{}) {}

MosquittoBroker::MosquittoBroker(Options options) : options_(std::move(options)), port_(freeTcpPort()) {
  writeConfig();
  start();
}

MosquittoBroker::~MosquittoBroker() { kill(); }

void MosquittoBroker::writeConfig() {
  const std::string dir = dir_.path().string();
  std::ofstream config(dir_ / "mosquitto.conf");
  config << "listener " << port_ << " 127.0.0.1\n"
         << "persistence false\n"
         // Started as root, mosquitto would become "mosquitto" and could not
         // read the test's files.
         << "user " << ::getpwuid(::geteuid())->pw_name << "\n"
         << "log_dest stderr\n"
         << "log_type all\n";
  if (options_.user.empty()) {
    config << "allow_anonymous true\n";
  } else {
    // The single quotes keep characters such as & and ! from the shell, so neither value may
    // contain a single quote.
    run("mosquitto_passwd -b -c '" + dir + "/passwd' '" + options_.user + "' '" + options_.password + "'");
    config << "allow_anonymous false\npassword_file " << dir << "/passwd\n";
  }
  if (options_.tls) {
    const std::string quiet = " >/dev/null 2>&1";
    run("cd '" + dir + "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=TestCA" +
        " -keyout ca.key -out ca.crt" + quiet);
    run("cd '" + dir + "' && openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key" +
        " -out server.csr" + quiet);
    // openssl x509 -req does not take extensions over from the request by default, hence the extra
    // file. Clients compare the address they dial with this IP entry.
    run("cd '" + dir + "' && printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && openssl x509 -req" +
        " -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext -out server.crt" + quiet);
    config << "cafile " << dir << "/ca.crt\ncertfile " << dir << "/server.crt\nkeyfile " << dir << "/server.key\n";
  }
}

void MosquittoBroker::kill() {
  // Makes a second kill harmless, and lets start() call it before there is a process.
  if (!process_) return;
  process_->signal(SIGKILL);
  process_->waitForExit(5000);
  process_.reset();
}

void MosquittoBroker::start() {
  kill();
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"mosquitto", "-c", (dir_ / "mosquitto.conf").string()},
      std::map<std::string, std::optional<std::string>>{}, dir_ / "mosquitto.log");
  if (!waitUntil([&] { return accepts(port_); }, 5000)) {
    throw std::runtime_error("mosquitto does not take connections on port " + std::to_string(port_));
  }
}

}  // namespace treberon::testing
