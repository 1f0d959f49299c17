#pragma once
// What may be done from afar, and how it is done: through exactly the
// handlers of the program's own buttons, in their current state. Starting
// a brew is never one of them: nobody may be at the kettle.
#include <optional>
#include <string>
#include <string_view>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/SharedState.h"

namespace treberon::remote {

enum class RemoteCommand { Acknowledge, Pause, Resume, Stop };

// The MQTT words "quittieren", "pause", "fortsetzen", "stop" (also what the
// page sends); anything else is none.
std::optional<RemoteCommand> parseRemoteCommand(std::string_view word);
const char* commandWord(RemoteCommand command);

struct RemoteCommandResult {
  bool done = false;
  // German, for the page and the trace: what happened, or why nothing did.
  std::string message;
};

class RemoteCommands {
 public:
  RemoteCommands(Form& form1, SharedState& state, NoticeWindow& notice);

  // "Ruf bestätigen" presses OK of the open brewer call or alarm window;
  // Pause, Fortsetzen and Stop press Pause, Start (while paused) and Stop,
  // and only while the program's window could take the click (no window
  // of the program is open over it). A command the button would not do now
  // does nothing and says so.
  RemoteCommandResult run(RemoteCommand command);
  // What run would answer now, without doing it. A button's handler may
  // open a window of the program that waits for the brewer at the desk, so
  // an adapter that must answer at once checks, answers, and runs the
  // command from its event loop afterwards.
  RemoteCommandResult check(RemoteCommand command) const;

 private:
  // The button that does the command, or nothing for the call's OK.
  static const char* buttonOf(RemoteCommand command);

  Form& form_;
  SharedState& state_;
  NoticeWindow& notice_;
};

}  // namespace treberon::remote
