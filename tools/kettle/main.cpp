// treberon-kettle: a stand-in Arduino with a mash kettle, in real time, for
// trying treberon without hardware. Ends on SIGINT or SIGTERM.
#include <signal.h>

#include <csignal>
#include <iostream>

#include "KettleArguments.h"
#include "home/CommandInfo.h"
#include "VirtualArduino.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  using namespace treberon;
  const std::vector<std::string> args(argv + 1, argv + argc);
  switch (home::infoAsked(args)) {
    case home::InfoAsked::Help: std::cout << kettle::kUsage; return 0;
    case home::InfoAsked::Version: std::cout << home::versionText("treberon-kettle"); return 0;
    case home::InfoAsked::Nothing: break;
  }
  const kettle::ParseResult parsed = kettle::parseArguments(args);
  if (!parsed.arguments) {
    std::cerr << "treberon-kettle: " << parsed.error << '\n' << kettle::kUsage;
    return 2;
  }
  const kettle::KettleArguments& a = *parsed.arguments;
  if (a.help) {
    std::cout << kettle::kUsage;
    return 0;
  }
  // Without SA_RESTART, so that the wait of the loop ends at once.
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  kettle::VirtualArduino board(a);
  if (const auto problem = board.open()) {
    std::cerr << "treberon-kettle: " << *problem << '\n';
    return 2;
  }
  std::cout << "LAN: hört auf 127.0.0.1:" << a.portOut << ", Messwerte an " << a.host << ':' << a.portIn << '\n';
  if (!board.usbDevice().empty()) std::cout << "USB: " << board.usbDevice() << '\n';
  std::cout.flush();
  board.run(stopRequested, std::cout);
  return 0;
}
