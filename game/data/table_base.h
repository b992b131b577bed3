// The table framework: every design table is a TableBase of its own record type, built from one
// JSON object whose members are the rows (row key -> record object). Rows keep the order of the
// text; members that no field bears are ignored and fields a row leaves out stay zero. A text that
// is not JSON of that shape throws DataError.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/base/data_error.h"
#include "game/data/ordered_map.h"

namespace game {

class BigNumber;

// Every table, whatever its record type, so that tables can share one cache.
class ITableBase {
 public:
  virtual ~ITableBase() = default;
};

// Reads the fields of one row object; records call Field() once per field they bear.
class RowReader {
 public:
  RowReader(const nlohmann::ordered_json& row, std::string_view table, std::string_view key)
      : row_(row), table_(table), key_(key) {}

  void Field(const char* name, std::string& out) const;
  void Field(const char* name, int& out) const;
  void Field(const char* name, float& out) const;
  void Field(const char* name, uint8_t& out) const;
  // Decimal text read as an exact number (malformed text throws DataError).
  void Field(const char* name, BigNumber& out) const;
  // A decimal number kept as its text (read as an exact number when used); malformed text
  // throws DataError here, when the table loads, naming the table, row and field.
  void DecimalField(const char* name, std::string& out) const;

 private:
  const nlohmann::ordered_json* Member(const char* name) const;
  [[noreturn]] void Fail(const char* name, std::string_view expected) const;

  const nlohmann::ordered_json& row_;
  std::string_view table_;
  std::string_view key_;
};

namespace table_detail {
// Parses the text, one JSON object of rows, into its rows in table order (a key given twice
// keeps its first place and its last value); DataError naming the table when it is not one.
std::vector<std::pair<std::string, nlohmann::ordered_json>> ParseRows(std::string_view text,
                                                                      std::string_view table);
[[noreturn]] void RowNotObject(std::string_view table, const std::string& key);
void LogMissingKey(const std::string& key);
// A decimal text field of a row as a number; DataError naming the table, row and field when the
// text is not one.
BigNumber ParseDecimal(const std::string& text, std::string_view table, std::string_view key,
                       const char* field);
}  // namespace table_detail

// T is a record: default-constructible to all zeros, with `void Read(const RowReader&)`.
template <class T>
class TableBase : public ITableBase {
 public:
  TableBase() = default;
  explicit TableBase(std::string_view text, std::string_view tableName = "table") {
    for (const auto& [key, row] : table_detail::ParseRows(text, tableName)) {
      if (!row.is_object()) table_detail::RowNotObject(tableName, key);
      T record{};
      record.Read(RowReader(row, tableName, key));
      TableData.set(key, std::move(record));
    }
  }

  // The number of rows.
  int Count() const { return static_cast<int>(TableData.size()); }

  // The row keys in table order; built once from a non-empty table and then the same list.
  const std::vector<std::string>& GetListID() const {
    if (!ListID.empty()) return ListID;
    ListID.clear();
    for (const auto& [key, record] : TableData) ListID.push_back(key);
    return ListID;
  }

  // The record of `key`; an absent key logs "Not ContainsKey : {0}" and gives a zeroed record.
  T Data(const std::string& key) const {
    if (const T* r = TableData.find(key)) return *r;
    table_detail::LogMissingKey(key);
    return T{};
  }

  // Whether the table has a row for `key` (quiet).
  bool ContainsKey(const std::string& key) const { return TableData.contains(key); }

 protected:
  // The record of `key` without logging, or nullptr.
  const T* Find(const std::string& key) const { return TableData.find(key); }

  OrderedMap<std::string, T> TableData;
  mutable std::vector<std::string> ListID;
};

}  // namespace game
