#pragma once
// The ways the program ends, each through the program's one shutdown: the
// confirmed close of the main window, a termination signal (SIGTERM,
// SIGINT, SIGHUP) and exit() once the display is gone. After the shutdown
// each way lets the last relay write (all loads off) finish.
#include "program/Program.h"
#include "gui/QtNoticeWindow.h"
#include "platform/CurlPlugClient.h"

namespace treberon::app {

class ProgramEnd {
 public:
  // How long the last relay write may take: the off-files start 50 ms
  // apart, and the plugs' OFFs may take a whole request.
  static constexpr int kRelayOutputMs = RelaySubsystem::kExitWaitMs;

  ProgramEnd(Program& program, platform::CurlPlugClient& plugs, gui::QtNoticeWindow& notice)
      : program_(program), plugs_(plugs), notice_(notice) {}

  // Runs the event loop to the program's end; the exit status.
  int exec();
  // The brewer closes the main window: true when it may close.
  bool closeRequested();
  // A termination signal: the shutdown without the question, then the
  // event loop ends and the program exits with 0.
  void terminate();
  // The process ends through exit() (the display is gone): the event loop
  // cannot run any more, so the relay output is driven without it.
  void atExit();

 private:
  void finishRelayOutput();
  void finishRelayOutputWithoutEventLoop();

  Program& program_;
  platform::CurlPlugClient& plugs_;
  gui::QtNoticeWindow& notice_;
};

}  // namespace treberon::app
