#pragma once
// The port to a KBH database: SELECT statements with bound parameters, the
// whole result at once. The program never writes to a KBH database.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treberon::kbh {

struct SqlValue {
  enum class Type { Null, Integer, Real, Text, Blob };
  Type type = Type::Null;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;  // Text and Blob

  static SqlValue ofInteger(std::int64_t v) { return {Type::Integer, v, 0.0, {}}; }
  static SqlValue ofText(std::string v) { return {Type::Text, 0, 0.0, std::move(v)}; }
};

struct SqlRows {
  std::vector<std::string> columns;
  std::vector<std::vector<SqlValue>> rows;
  // The database's own message when the statement failed; the rows read
  // before the failure stay.
  std::optional<std::string> error;

  // Index of a column, its name compared without regard to case.
  std::optional<std::size_t> column(std::string_view name) const;
};

class SqlDatabase {
 public:
  virtual ~SqlDatabase() = default;
  // Runs one statement; `parameters` bind to its "?" in order.
  virtual SqlRows query(std::string_view sql, const std::vector<SqlValue>& parameters = {}) = 0;
};

}  // namespace treberon::kbh
