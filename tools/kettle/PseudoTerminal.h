#pragma once
// The board's USB port: a pseudo-terminal whose device the program opens
// as its serial port. The kettle keeps the device open itself, so the line
// stays up while the program closes and opens it again.
#include <string>
#include <string_view>

namespace treberon::kettle {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool isOpen() const { return master_ >= 0; }
  const std::string& device() const { return device_; }
  int fd() const { return master_; }
  // What the program wrote since the last read; never waits.
  std::string readAvailable();
  // Never waits: a line the program does not take is lost, and old lines
  // it left unread are dropped first, so it reads what is current.
  void write(std::string_view bytes);

 private:
  int master_ = -1;
  int deviceFd_ = -1;
  std::string device_;
};

}  // namespace treberon::kettle
