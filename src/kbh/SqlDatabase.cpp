/*
 * Finds a result column by name, ignoring case; when names repeat, the first one wins.
 */
#include "kbh/SqlDatabase.h"

#include "core/Text.h"

namespace treberon::kbh {

std::optional<std::size_t> SqlRows::column(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (text::equalsIgnoreCase(columns[i], name)) return i;
  }
  return std::nullopt;
}

}  // namespace treberon::kbh
