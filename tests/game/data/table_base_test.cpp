#include "game/data/table_base.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/base/big_number.h"
#include "game/data/multi_dictionary.h"

using namespace game;

namespace {

struct Rec {
  std::string Text;
  int Number = 0;
  float Ratio = 0;
  uint8_t Small = 0;
  BigNumber Amount;
  void Read(const RowReader& r) {
    r.Field("Text", Text);
    r.Field("Number", Number);
    r.Field("Ratio", Ratio);
    r.Field("Small", Small);
    r.Field("Amount", Amount);
  }
};

using Table = TableBase<Rec>;

}  // namespace

TEST(TableBase, RowsKeepTheOrderOfTheText) {
  Table t(R"({"b": {}, "10": {}, "a": {}, "2": {}})");
  EXPECT_EQ(t.Count(), 4);
  EXPECT_EQ(t.GetListID(), (std::vector<std::string>{"b", "10", "a", "2"}));
  // Built once, then the same list.
  EXPECT_EQ(&t.GetListID(), &t.GetListID());
  // A key given twice keeps its first place and takes its last value, as JSON objects do.
  Table twice(R"({"b": {"Number": 1}, "a": {"Nested": {"Number": 9}}, "b": {"Number": 2}})");
  EXPECT_EQ(twice.GetListID(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(twice.Data("b").Number, 2);
  EXPECT_EQ(twice.Data("a").Number, 0);
}

TEST(TableBase, EmptyTableHasNoRows) {
  Table t("{}");
  EXPECT_EQ(t.Count(), 0);
  EXPECT_TRUE(t.GetListID().empty());
  Table def;
  EXPECT_EQ(def.Count(), 0);
}

TEST(TableBase, FieldsAreReadByNameWithZeroDefaultsAndExtraMembersIgnored) {
  Table t(R"({"full": {"Text": "héllo", "Number": 42, "Ratio": 1.5, "Small": 2, "Amount": "1,234.5",
                       "Unknown": [1, 2]},
              "bare": {"Number": 7.0}})");
  Rec full = t.Data("full");
  EXPECT_EQ(full.Text, "héllo");
  EXPECT_EQ(full.Number, 42);
  EXPECT_FLOAT_EQ(full.Ratio, 1.5f);
  EXPECT_EQ(full.Small, 2);
  EXPECT_EQ(full.Amount, BigNumber::Parse("1234.5"));
  Rec bare = t.Data("bare");
  EXPECT_EQ(bare.Number, 7);
  EXPECT_EQ(bare.Text, "");
  EXPECT_EQ(bare.Ratio, 0.0f);
  EXPECT_TRUE(bare.Amount.IsZero());
}

TEST(TableBase, AbsentKeyLogsAndGivesAZeroedRecord) {
  Table t(R"({"a": {"Number": 3}})");
  engine::LogCapture log;
  Rec r = t.Data("nope");
  EXPECT_EQ(r.Number, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not ContainsKey : nope"));
  EXPECT_EQ(log.Lines().size(), 1u);
  log.Clear();
  EXPECT_EQ(t.Data("a").Number, 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TableBase, TextOfTheWrongShapeIsADataError) {
  const char* bad[] = {
      "",                               // not JSON
      "{\"a\": {}",                     // cut short
      "[1, 2]",                         // not an object of rows
      R"({"a": 5})",                    // a row that is not an object
      R"({"a": {}, "b": [{}]})",        // nor is an array
      R"({"a": {"Text": 5}})",          // number for a text field
      R"({"a": {"Number": "5"}})",      // text for an integer field
      R"({"a": {"Number": 2.5}})",      // fraction for an integer field
      R"({"a": {"Small": 300}})",       // byte out of range
      R"({"a": {"Amount": "12abc"}})",  // malformed decimal text
      R"({"a": {"Amount": 12}})",       // decimal field written as a JSON number
  };
  for (const char* text : bad) EXPECT_THROW(Table t(text), DataError) << text;
  // Nested too deeply for the parser's stack: refused before parsing, naming the table.
  for (char open : {'[', '{'}) {
    try {
      Table t(std::string(100000, open));
      ADD_FAILURE() << "a 100,000-deep text was accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos);
    }
  }
}

TEST(MultiDictionary, SetAndGetWithDefaults) {
  MultiDictionary<std::string, int, std::string> d;
  d.Set("Doge1_1_1", 0, "10");
  d.Set("Doge1_1_1", 1, "20");
  d.Set("Doge1_1_1", 1, "25");  // overwrites
  EXPECT_EQ(d.Get("Doge1_1_1", 1, "x"), "25");
  EXPECT_EQ(d.Get("Doge1_1_1", 3, "x"), "x");  // present first key, absent second
  EXPECT_EQ(d.Get("Doge9", 0, "x"), "x");
  EXPECT_EQ(d.mDict1.size(), 1u);
  EXPECT_EQ(d.mDict1["Doge1_1_1"].size(), 2u);
}
