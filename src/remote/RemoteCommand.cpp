/*
 * Turns words into commands and carries a command out by pressing the form's button for it, or by
 * acknowledging the open call. run() asks check() first and acts only on its yes; check() changes
 * nothing and can be asked alone. Both get the button's name from buttonOf(), so the button tested
 * is the one pressed.
 */
#include "remote/RemoteCommand.h"

#include "core/Text.h"

namespace treberon::remote {

std::optional<RemoteCommand> parseRemoteCommand(std::string_view word) {
  // The words themselves stand only in commandWord(), and the match is exact: "Pause" is no
  // command. A new command must be added to this list too, or its word stays unknown.
  for (const RemoteCommand c : {RemoteCommand::Acknowledge, RemoteCommand::Pause, RemoteCommand::Resume,
                                RemoteCommand::Stop}) {
    if (word == commandWord(c)) return c;
  }
  return std::nullopt;
}

const char* commandWord(RemoteCommand command) {
  switch (command) {
    case RemoteCommand::Acknowledge: return "quittieren";
    case RemoteCommand::Pause: return "pause";
    case RemoteCommand::Resume: return "fortsetzen";
    case RemoteCommand::Stop: return "stop";
  }
  return "";
}

RemoteCommands::RemoteCommands(Form& form1, SharedState& state, NoticeWindow& notice)
    : form_(form1), state_(state), notice_(notice) {}

const char* RemoteCommands::buttonOf(RemoteCommand command) {
  switch (command) {
    case RemoteCommand::Acknowledge: return nullptr;
    case RemoteCommand::Pause: return "BitBtn2";
    case RemoteCommand::Resume: return "BitBtn1";  // Start, while paused
    case RemoteCommand::Stop: return "BitBtn3";
  }
  return nullptr;
}

RemoteCommandResult RemoteCommands::check(RemoteCommand command) const {
  switch (command) {
    // Settled here in full: a call has no button, and the null that buttonOf() gives for it must
    // not reach find() below.
    case RemoteCommand::Acknowledge:
      if (!notice_.openCall()) return {false, "Es ist kein Brauerruf und kein Alarm offen."};
      if (!notice_.callOnTop()) {
        return {false, "Über dem Ruf ist im Programm ein anderes Fenster offen; zuerst muss es geschlossen werden."};
      }
      return {true, "Ruf bestätigt."};
    case RemoteCommand::Pause:
      if (state_.processState != ProcessState::Running) return {false, "Es läuft kein Brauvorgang."};
      break;
    case RemoteCommand::Resume:
      if (state_.processState != ProcessState::Paused) return {false, "Der Brauvorgang ist nicht pausiert."};
      break;
    case RemoteCommand::Stop:
      if (state_.processState == ProcessState::Stopped) return {false, "Es läuft kein Brauvorgang."};
      break;
  }
  // Comes after the state tests, so a command that does not fit the brew's state is answered with
  // that reason first.
  if (notice_.anyOpen()) return {false, "Im Programm ist ein Fenster offen; zuerst muss es geschlossen werden."};
  const Control* button = form_.find(buttonOf(command));
  if (button == nullptr || !button->enabled()) return {false, "Die Schaltfläche ist im Programm gerade gesperrt."};
  switch (command) {
    case RemoteCommand::Acknowledge: break;
    case RemoteCommand::Pause: return {true, "Brauvorgang pausiert."};
    case RemoteCommand::Resume: return {true, "Brauvorgang fortgesetzt."};
    case RemoteCommand::Stop: return {true, "Brauvorgang gestoppt."};
  }
  return {false, ""};
}

RemoteCommandResult RemoteCommands::run(RemoteCommand command) {
  // Asked afresh even if the caller has just used check(), as the state may have changed in
  // between. The message is also fixed here, before the click.
  RemoteCommandResult result = check(command);
  if (!result.done) return result;
  if (command == RemoteCommand::Acknowledge) {
    notice_.acknowledgeCall();
    return result;
  }
  // No null test is needed: check() said yes only after finding this button enabled.
  Control& button = *form_.find(buttonOf(command));
  button.click();
  // The Stop button reacts to the release as well.
  if (button.onMouseUp) button.mouseUp();
  return result;
}

}  // namespace treberon::remote
