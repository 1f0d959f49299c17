/*
 * Turns single result values into text or numbers. SqlRowReader finds the column by its name in
 * the result, and its text and number pass the value found there to valueText and valueNumber.
 */
#include "kbh/SqlFields.h"

#include "core/Numbers.h"

namespace treberon::kbh {

std::string valueText(const SqlValue& value) {
  switch (value.type) {
    case SqlValue::Type::Null: return "";
    case SqlValue::Type::Integer: return numbers::formatInt(value.integer);
    case SqlValue::Type::Real: return numbers::formatShortest(value.real);
    case SqlValue::Type::Text:
    case SqlValue::Type::Blob: return value.text;
  }
  return "";
}

std::optional<double> valueNumber(const SqlValue& value) {
  switch (value.type) {
    case SqlValue::Type::Null: return 0.0;
    case SqlValue::Type::Integer: return static_cast<double>(value.integer);
    case SqlValue::Type::Real: return value.real;
    // Text is not parsed, so even "12" gives no number.
    case SqlValue::Type::Text:
    case SqlValue::Type::Blob: return std::nullopt;
  }
  return std::nullopt;
}

// The pointer leads into the result that the reader holds by reference, so it is valid only while
// that result lives and its rows stay unchanged.
const SqlValue* SqlRowReader::value(std::string_view column) const {
  const auto index = result_.column(column);
  if (!index || row_ >= result_.rows.size() || *index >= result_.rows[row_].size()) return nullptr;
  return &result_.rows[row_][*index];
}

// A NULL field gives an empty string, a lacking column gives nullopt, so callers can tell the two
// apart.
std::optional<std::string> SqlRowReader::text(std::string_view column) const {
  const SqlValue* v = value(column);
  if (!v) return std::nullopt;
  return valueText(*v);
}

std::optional<double> SqlRowReader::number(std::string_view column) const {
  const SqlValue* v = value(column);
  if (!v) return std::nullopt;
  return valueNumber(*v);
}

}  // namespace treberon::kbh
