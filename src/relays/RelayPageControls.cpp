/*
 * Looks up the relay page's controls on the form by name and keeps them for the other relay code,
 * with the controls that exist once per load gathered in arrays of four. It refers to the form's
 * own controls, so the form has to outlive it.
 */
#include "relays/RelayPageControls.h"

#include <string>

namespace treberon {
namespace {

// Joins the prefix and each number into a control name and keeps the given order: "ComboBox" with
// {50, 51, 53, 52} puts ComboBox53 at index 2. Sorting the numbers would therefore attach controls
// to the wrong loads.
template <typename T>
std::array<T*, 4> four(Form& f, const char* prefix, std::array<int, 4> numbers) {
  std::array<T*, 4> controls{};
  for (std::size_t i = 0; i < 4; ++i) controls[i] = &f.get<T>(prefix + std::to_string(numbers[i]));
  return controls;
}

}  // namespace

RelayPageControls::RelayPageControls(Form& f)
    : usb(f.get<CheckBox>("USB")),
      lpt(f.get<CheckBox>("LPT")),
      wlan(f.get<CheckBox>("WLAN")),
      batch(f.get<CheckBox>("BATCH")),
      cardType(f.get<ComboBox>("ComboBox2")),
      comPortLabel(f.get<Label>("LabelUsbComPort")),
      comPort(f.get<ComboBox>("ComboBox7")),
      deviceIndexLabel(f.get<Label>("LabelUsbDeviceIndex")),
      deviceIndex(f.get<ComboBox>("ComboBox16")),
      usbRelay(four<ComboBox>(f, "ComboBox", {3, 4, 5, 6})),
      usbCode(four<ComboBox>(f, "ComboBox", {46, 47, 48, 49})),
      lptRelay(four<ComboBox>(f, "ComboBox", {9, 10, 11, 12})),
      lptCode(four<ComboBox>(f, "ComboBox", {50, 51, 53, 52})),
      plug(four<CheckBox>(f, "CheckBox", {46, 47, 48, 49})),
      plugPassword(four<Edit>(f, "Edit", {105, 106, 107, 108})),
      batchFourthOnLabel(f.get<Label>("Label69")),
      batchFourthOffLabel(f.get<Label>("Label70")),
      usbFourthLabel(f.get<Label>("Label78")),
      lptFourthLabel(f.get<Label>("Label83")),
      port(f.get<Edit>("Edit51")),
      status(f.get<Edit>("Edit52")) {}

}  // namespace treberon
