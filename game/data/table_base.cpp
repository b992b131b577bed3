/*
 * Turns the text of a design table into typed rows. The TableBase constructor gets key and JSON
 * pairs from ParseRows, refuses a row that is not an object, and hands the rest to a RowReader,
 * whose Field overloads check each value before writing it to the record. A bad value throws
 * DataError with its table, row and field. The reader only refers to the row, table name and key,
 * so it must not outlive them.
 */
#include "game/data/table_base.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/json_depth.h"
#include "game/base/big_number.h"

namespace game {

namespace {

std::string Where(std::string_view table, std::string_view key, const char* field) {
  std::string s(table);
  s += " row \"";
  s += key;
  s += "\" field ";
  s += field;
  return s;
}

}  // namespace

// An explicit null counts as absent, so the callers skip it instead of failing on its type.
const nlohmann::ordered_json* RowReader::Member(const char* name) const {
  auto it = row_.find(name);
  if (it == row_.end() || it->is_null()) return nullptr;
  return &*it;
}

void RowReader::Fail(const char* name, std::string_view expected) const {
  throw DataError(Where(table_, key_, name) + ": expected " + std::string(expected));
}

void RowReader::Field(const char* name, std::string& out) const {
  const auto* m = Member(name);
  if (!m) return;
  if (!m->is_string()) Fail(name, "a text");
  out = m->get<std::string>();
}

void RowReader::Field(const char* name, int& out) const {
  const auto* m = Member(name);
  if (!m) return;
  if (m->is_number_integer()) {
    auto v = m->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      Fail(name, "a 32-bit integer");
    out = static_cast<int>(v);
    return;
  }
  // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 fails. The bound is
  // tested before the cast, which would be undefined for a value outside int.
  if (m->is_number_float()) {
    double d = m->get<double>();
    if (std::floor(d) == d && std::abs(d) < 2147483648.0) {
      out = static_cast<int>(d);
      return;
    }
  }
  Fail(name, "an integer");
}

void RowReader::Field(const char* name, float& out) const {
  const auto* m = Member(name);
  if (!m) return;
  if (!m->is_number()) Fail(name, "a number");
  out = m->get<float>();
}

// Reads through the int overload, so its type checks apply first. Unlike the other overloads, an
// absent member sets out to 0 instead of leaving it alone.
void RowReader::Field(const char* name, uint8_t& out) const {
  int v = 0;
  Field(name, v);
  if (v < 0 || v > 255) Fail(name, "a byte (0 to 255)");
  out = static_cast<uint8_t>(v);
}

void RowReader::Field(const char* name, BigNumber& out) const {
  const auto* m = Member(name);
  if (!m) return;
  if (!m->is_string()) Fail(name, "a decimal number as text");
  auto parsed = BigNumber::TryParse(m->get<std::string>());
  if (!parsed) Fail(name, "a decimal number, not \"" + m->get<std::string>() + "\"");
  out = *parsed;
}

void RowReader::DecimalField(const char* name, std::string& out) const {
  Field(name, out);
  // Member is asked again because Field leaves out untouched for an absent member, and that
  // leftover text must not be judged.
  if (Member(name) && !BigNumber::TryParse(out))
    Fail(name, "a decimal number, not \"" + out + "\"");
}

namespace table_detail {

std::vector<std::pair<std::string, nlohmann::ordered_json>> ParseRows(std::string_view text,
                                                                      std::string_view table) {
  if (std::string deep = engine::JsonDepthError(text); !deep.empty())
    throw DataError(std::string(table) + ": not valid JSON (" + deep + ")");
  // Each row is taken out of the document as soon as it is read: an ordered object finds its
  // keys by a linear search, so a document that kept hundreds of rows cost time growing with
  // their square.
  std::vector<std::pair<std::string, nlohmann::ordered_json>> rows;
  std::unordered_map<std::string, size_t> index;
  std::string key;
  using Event = nlohmann::ordered_json::parse_event_t;
  // The parser calls this for each event. Depth 1 is the level of the rows, so keys and values
  // nested inside a row pass through and cannot overwrite the remembered row key.
  auto take = [&](int depth, Event event, nlohmann::ordered_json& parsed) {
    if (depth != 1) return true;
    if (event == Event::key) {
      key = parsed.get<std::string>();
      return true;
    }
    if (event != Event::object_end && event != Event::array_end && event != Event::value)
      return true;
    // rows.size() is the slot the next push fills. With keys a, b, a, the second a finds slot 0
    // and replaces its value, leaving the order a, b.
    if (auto [at, added] = index.emplace(key, rows.size()); !added)
      rows[at->second].second = std::move(parsed);
    else
      rows.emplace_back(key, std::move(parsed));
    // Returning false drops the finished row from the document, so root stays small.
    return false;
  };
  nlohmann::ordered_json root;
  try {
    root = nlohmann::ordered_json::parse(text.begin(), text.end(), take);
  } catch (const nlohmann::json::exception& e) {
    throw DataError(std::string(table) + ": not valid JSON (" + e.what() + ")");
  }
  // With its rows dropped, root still shows whether the outer value was an object; an array is
  // refused here.
  if (!root.is_object()) throw DataError(std::string(table) + ": expected one JSON object of rows");
  return rows;
}

void RowNotObject(std::string_view table, const std::string& key) {
  throw DataError(std::string(table) + " row \"" + key + "\": expected a JSON object");
}

void LogMissingKey(const std::string& key) {
  engine::Log::Error(fmt::format("Not ContainsKey : {0}", key));
}

BigNumber ParseDecimal(const std::string& text, std::string_view table, std::string_view key,
                       const char* field) {
  auto v = BigNumber::TryParse(text);
  if (!v) throw DataError(Where(table, key, field) + ": not a decimal number: \"" + text + "\"");
  return *v;
}

}  // namespace table_detail

}  // namespace game
