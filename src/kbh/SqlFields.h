#pragma once
// Reading a field of a result row: as text (a number in its shortest form,
// NULL empty) or as a number (NULL is 0, text is no number). A column that
// the row lacks reads as nothing.
#include <optional>
#include <string>
#include <string_view>

#include "kbh/SqlDatabase.h"

namespace treberon::kbh {

std::string valueText(const SqlValue& value);
std::optional<double> valueNumber(const SqlValue& value);

class SqlRowReader {
 public:
  SqlRowReader(const SqlRows& result, std::size_t row) : result_(result), row_(row) {}
  const SqlValue* value(std::string_view column) const;
  std::optional<std::string> text(std::string_view column) const;
  std::optional<double> number(std::string_view column) const;

 private:
  const SqlRows& result_;
  std::size_t row_;
};

}  // namespace treberon::kbh
