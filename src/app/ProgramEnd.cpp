#include "ProgramEnd.h"

#include <QApplication>

#include "platform/EventPump.h"

namespace treberon::app {

int ProgramEnd::exec() {
  // A signal under a message of the startup has run the shutdown in that
  // message's event loop, and ended every loop before this one began: no
  // loop runs any more, so the rest of the relay output goes without one.
  if (program_.closing()) {
    finishRelayOutputWithoutEventLoop();
    return 0;
  }
  return QApplication::exec();
}

bool ProgramEnd::closeRequested() {
  // A shutdown under way ends the program itself once its relay writes are done.
  if (program_.closing()) return false;
  if (!program_.FormCloseQuery()) return false;
  finishRelayOutput();
  return true;
}

void ProgramEnd::terminate() {
  // A second signal, or one during a confirmed close, leaves the shutdown under way alone.
  if (program_.closing()) return;
  program_.Shutdown();
  finishRelayOutput();
  // exit(), not quit(): quit() would first ask the main window to close.
  QApplication::exit(0);
}

void ProgramEnd::atExit() {
  notice_.displayGone();
  program_.Shutdown();
  finishRelayOutputWithoutEventLoop();
  // The plugs' worker is not joined on this way out: give its last requests their time.
  plugs_.waitUntilIdle(platform::CurlPlugClient::kDrainMs);
}

void ProgramEnd::finishRelayOutput() {
  // The off-files of the last relay write start 50 ms apart; let them.
  platform::pumpEventsWhile([this] { return program_.relays().outputPending(); }, kRelayOutputMs);
}

void ProgramEnd::finishRelayOutputWithoutEventLoop() {
  platform::runSchedulerWhile(program_.scheduler(), [this] { return program_.relays().outputPending(); },
                              kRelayOutputMs);
}

}  // namespace treberon::app
