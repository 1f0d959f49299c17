/*
 * Keeps a chain of recipe paths in the text fields of a dialog and tells the sequencer which one
 * to brew next. OK arms the queue; a start then asks nextSlot for a file and empties its slot with
 * take. When a brew stops, the sequencer raises the counter and starts again, until the count is
 * used up or a stop by hand leads to end.
 */
#include "process/MultiBrewQueue.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/WindowScale.h"

namespace treberon {
namespace {

// The position gives the slot, as the button numbers follow no order: slot 3 is filled by Button5
// and cleared by Button6.
constexpr std::array<const char*, MultiBrewQueue::kSlots> kAddButtons = {"Button1", "Button4", "Button5", "Button8",
                                                                        "Button10"};
constexpr std::array<const char*, MultiBrewQueue::kSlots> kDeleteButtons = {"Button2", "Button3", "Button6",
                                                                           "Button7", "Button9"};

bool isFile(const std::string& path) {
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no file instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The handlers hold this object's address, so it must stay in place as long as the forms can
// deliver clicks.
MultiBrewQueue::MultiBrewQueue(Form& form1, Form& form3, const SharedState& state)
    : form1_(form1), form3_(form3), state_(state) {
  form1_.get<BitBtn>("BitBtn17").onClick = [this] { BitBtn17Click(); };
  for (int n = 1; n <= kSlots; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    form3_.get<Button>(kAddButtons[i]).onClick = [this, n] { addClick(n); };
    form3_.get<Button>(kDeleteButtons[i]).onClick = [this, n] { deleteClick(n); };
  }
  form3_.get<BitBtn>("BitBtn1").onClick = [this] { okClick(); };
  form3_.get<BitBtn>("BitBtn2").onClick = [this] { abortClick(); };
}

Edit& MultiBrewQueue::field(int n) const { return form3_.get<Edit>("Edit" + std::to_string(n)); }

const std::string& MultiBrewQueue::slot(int n) const { return field(n).text(); }

void MultiBrewQueue::BitBtn17Click() {
  if (state_.processState != ProcessState::Stopped) return;
  // Releasing Stop sets the counter to kStoppedByHand even without a queue. Left at that, the next
  // stop would end a newly armed queue before its first brew.
  counter_ = 1;
  armed_ = false;
  running_ = false;
  form3_.setPosition(form1_.left() + 50, form1_.top() + 50);
  form3_.setScale(windowScale(form1_));
  form3_.setVisible(true);
}

void MultiBrewQueue::addClick(int n) {
  if (!links_.chooseRecipe) return;
  if (const auto chosen = links_.chooseRecipe()) field(n).setText(*chosen);
}

void MultiBrewQueue::deleteClick(int n) { field(n).setText(""); }

void MultiBrewQueue::okClick() {
  form3_.setVisible(false);
  bool any = false;
  // Any text counts here; whether the file exists is checked only in nextSlot.
  for (int n = 1; n <= kSlots; ++n) any = any || !slot(n).empty();
  if (!any) return;
  arm();
  running_ = false;
}

void MultiBrewQueue::arm() {
  armed_ = true;
  form1_.get<BitBtn>("BitBtn1").setPicture("Graphics/Multiplay.bmp");
  form1_.get<BitBtn>("BitBtn17").setEnabled(false);
}

// The counter decides how many starts remain: restored at 4, the chain starts once more and ends
// after brew 5.
void MultiBrewQueue::restore(int counter, const std::array<std::string, kSlots>& paths) {
  for (int n = 1; n <= kSlots; ++n) field(n).setText(paths[static_cast<std::size_t>(n - 1)]);
  arm();
  running_ = true;
  counter_ = counter;
}

void MultiBrewQueue::abortClick() { form3_.setVisible(false); }

std::optional<MultiBrewQueue::QueuedRecipe> MultiBrewQueue::nextSlot() {
  for (int n = 1; n <= kSlots; ++n) {
    // Copied, because take empties the field.
    const std::string path = slot(n);
    if (isFile(path)) return QueuedRecipe{n, path};
  }
  // Set even when nothing was found: the stop that follows then counts the chain on to its end
  // instead of leaving it armed.
  running_ = true;
  return std::nullopt;
}

void MultiBrewQueue::take(int slot) {
  running_ = true;
  field(slot).setText("");
}

// The counter stays as it is; opening the dialog sets it back to 1.
void MultiBrewQueue::end() {
  armed_ = false;
  running_ = false;
  for (int n = 1; n <= kSlots; ++n) field(n).setText("");
}

}  // namespace treberon
