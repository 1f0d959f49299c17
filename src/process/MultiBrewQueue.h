#pragma once
// The multi-brew queue ("Multistart", Form3): up to five recipe files that
// Start brews one after another. The slots are the queue itself; the
// sequencer takes them and counts the chain.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/Form.h"
#include "core/SharedState.h"

namespace treberon {

class MultiBrewQueue {
 public:
  static constexpr int kSlots = 5;
  // The counter of a chain stopped by hand.
  static constexpr int kStoppedByHand = 6;

  struct Links {
    // The recipe open dialog of the main window; the chosen file or nothing.
    std::function<std::optional<std::string>()> chooseRecipe;
  };

  MultiBrewQueue(Form& form1, Form& form3, const SharedState& state);
  void setLinks(Links links) { links_ = std::move(links); }

  void BitBtn17Click();  // opens the dialog
  void addClick(int slot);
  void deleteClick(int slot);
  void okClick();
  void abortClick();

  const std::string& slot(int n) const;
  bool armed() const { return armed_; }
  // A start has taken (or looked for) a slot: the chain counts from here.
  bool running() const { return armed_ && running_; }
  int counter() const { return counter_; }
  void setCounter(int counter) { counter_ = counter; }
  struct QueuedRecipe {
    int slot;  // 1 to 5
    std::string path;
  };
  // The first slot that names an existing file; nothing when none does,
  // and the chain counts from this look.
  std::optional<QueuedRecipe> nextSlot();
  // A start brews the slot's recipe: the slot is emptied, the chain counts from here.
  void take(int slot);
  // The chain is over: disarmed, every slot empty.
  void end();
  // The chain of an interrupted brew taken up again: armed and running as
  // brew `counter` of it, with the slots that were still to come.
  void restore(int counter, const std::array<std::string, kSlots>& paths);

 private:
  Edit& field(int n) const;
  // Armed, as the Start button and the dialog's button show it.
  void arm();

  Form& form1_;
  Form& form3_;
  const SharedState& state_;
  Links links_;
  bool armed_ = false;
  bool running_ = false;
  int counter_ = 1;
};

}  // namespace treberon
