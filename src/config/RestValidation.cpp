/*
 * Checks number fields and overwrites a refused text in the field itself. For a pulse temperature
 * the range check leaves a marker text that the neighbour check then replaces, so the two must run
 * in that order.
 */
#include "config/RestValidation.h"

#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr const char* kFail = "fail";

// A neighbour that holds no whole number stands for the outer limit, so a
// damaged field cannot push its neighbour anywhere odd.
long long neighbourValue(const Edit& neighbour, long long outerLimit) {
  return numbers::parseInt(neighbour.text()).value_or(outerLimit);
}

}  // namespace

bool ValidateIntegerField(Edit& edit, long long min, long long max, const std::string& fallback,
                          NoticeWindow& notice) {
  const auto value = numbers::parseInt(edit.text());
  if (value && *value >= min && *value <= max) return true;
  edit.setText(fallback);
  notice.information(kInvalidInput, kNoticeDx, kNoticeDy);
  return false;
}

void ValidateBetweenNeighbours(Edit& edit, const Edit& lower, const Edit& upper, NoticeWindow& notice) {
  const long long low = neighbourValue(lower, 0);
  const long long high = neighbourValue(upper, 100);
  // Halved as a Real, then rounded half to even: neighbours 40 and 61 give 50.5 and so "50".
  const std::string middle =
      numbers::formatInt(numbers::roundHalfEven(static_cast<Real>(high + low) / 2));
  if (edit.text() == kFail) {
    edit.setText(middle);
    return;
  }
  const auto correct = [&] {
    edit.setText(middle);
    notice.information(kInvalidInput, kNoticeDx, kNoticeDy);
  };
  if (const auto value = numbers::parseInt(edit.text()); value && *value < low) correct();
  // The field is read again because the check above may have replaced its text. Text that is no
  // whole number passes both checks unchanged.
  if (const auto value = numbers::parseInt(edit.text()); value && high < *value) correct();
}

void validatePulseTemperature(Edit& edit, const Edit& lower, const Edit& upper, NoticeWindow& notice) {
  ValidateIntegerField(edit, 0, 99, kFail, notice);
  ValidateBetweenNeighbours(edit, lower, upper, notice);
}

}  // namespace treberon
