// ValueTable: the game's tuning values, all in the single row "Common" (times in seconds unless
// the name says minutes). Each property reads the row anew; a table without the row is a data
// fault and every property throws DataError.
#pragma once

#include <string_view>

#include "game/data/table_base.h"

namespace game {

// Holds one row as plain numbers. A new tuning value takes three matching edits: the member here,
// its line in Read, and the getter of the same name in ValueTable.
struct sValueData {
  int MaxLevelRunSpeed = 0;
  int MaxLevelProfit = 0;
  int MaxLevelCoolDown = 0;
  float BaseRunSpeed = 0;
  float BaseProfit = 0;
  float BaseCoolDown = 0;
  // The two offline limits are in minutes, unlike the times below: a 2 here stands for 120
  // seconds. Neither Read nor the getters convert, so code that compares them with the other times
  // must do so.
  int OfflineMin_Minute = 0;
  int OfflineMax_Minute = 0;
  int GlobalCDTime = 0;
  int CatAvailableTime = 0;
  int CatActTime = 0;
  int UnicornAvailableTime = 0;
  int UnicornActTime = 0;
  int Profit2XActTime1 = 0;
  int Profit2XActTime2 = 0;
  int TurtleAvailableTime = 0;
  int Turtle2XActTime1 = 0;
  int Turtle2XActTime2 = 0;
  int Turtle2XActTime3 = 0;
  int Turtle10XActTime1 = 0;
  int Turtle10XActTime2 = 0;
  int Turtle10XActTime3 = 0;
  int Turtle50XActTime1 = 0;
  int Turtle50XActTime2 = 0;
  int Turtle50XActTime3 = 0;

  // Each column name is a string that the compiler cannot check against the member beside it.
  // Renaming a member therefore leaves the column name as it was, and a column renamed in the data
  // has to be changed here too.
  void Read(const RowReader& r) {
    r.Field("MaxLevelRunSpeed", MaxLevelRunSpeed);
    r.Field("MaxLevelProfit", MaxLevelProfit);
    r.Field("MaxLevelCoolDown", MaxLevelCoolDown);
    r.Field("BaseRunSpeed", BaseRunSpeed);
    r.Field("BaseProfit", BaseProfit);
    r.Field("BaseCoolDown", BaseCoolDown);
    r.Field("OfflineMin_Minute", OfflineMin_Minute);
    r.Field("OfflineMax_Minute", OfflineMax_Minute);
    r.Field("GlobalCDTime", GlobalCDTime);
    r.Field("CatAvailableTime", CatAvailableTime);
    r.Field("CatActTime", CatActTime);
    r.Field("UnicornAvailableTime", UnicornAvailableTime);
    r.Field("UnicornActTime", UnicornActTime);
    r.Field("Profit2XActTime1", Profit2XActTime1);
    r.Field("Profit2XActTime2", Profit2XActTime2);
    r.Field("TurtleAvailableTime", TurtleAvailableTime);
    r.Field("Turtle2XActTime1", Turtle2XActTime1);
    r.Field("Turtle2XActTime2", Turtle2XActTime2);
    r.Field("Turtle2XActTime3", Turtle2XActTime3);
    r.Field("Turtle10XActTime1", Turtle10XActTime1);
    r.Field("Turtle10XActTime2", Turtle10XActTime2);
    r.Field("Turtle10XActTime3", Turtle10XActTime3);
    r.Field("Turtle50XActTime1", Turtle50XActTime1);
    r.Field("Turtle50XActTime2", Turtle50XActTime2);
    r.Field("Turtle50XActTime3", Turtle50XActTime3);
  }
};

// Every getter goes through Common(), which finds the row by RowKey and hands out a reference, not
// a copy. Do not keep that reference longer than the table itself.
class ValueTable : public TableBase<sValueData> {
 public:
  static constexpr const char* TableName = "ValueTable";
  // Used both for the lookup and in the error text, so it has to match the key in the data.
  static constexpr const char* RowKey = "Common";

  ValueTable() = default;
  // TableName can be passed to the base constructor because it is a static constant, which exists
  // before any part of the object is built.
  explicit ValueTable(std::string_view text) : TableBase(text, TableName) {}

  // The "Common" row; DataError when the table has none.
  const sValueData& Common() const;

  // The getters return by value and repeat the row lookup on each call. Code that needs several
  // values at once can call Common() a single time and read the fields from it.
  int MaxLevelRunSpeed() const { return Common().MaxLevelRunSpeed; }
  int MaxLevelProfit() const { return Common().MaxLevelProfit; }
  int MaxLevelCoolDown() const { return Common().MaxLevelCoolDown; }
  float BaseRunSpeed() const { return Common().BaseRunSpeed; }
  float BaseProfit() const { return Common().BaseProfit; }
  float BaseCoolDown() const { return Common().BaseCoolDown; }
  int OfflineMin_Minute() const { return Common().OfflineMin_Minute; }
  int OfflineMax_Minute() const { return Common().OfflineMax_Minute; }
  int GlobalCDTime() const { return Common().GlobalCDTime; }
  int CatAvailableTime() const { return Common().CatAvailableTime; }
  int CatActTime() const { return Common().CatActTime; }
  int UnicornAvailableTime() const { return Common().UnicornAvailableTime; }
  int UnicornActTime() const { return Common().UnicornActTime; }
  int Profit2XActTime1() const { return Common().Profit2XActTime1; }
  int Profit2XActTime2() const { return Common().Profit2XActTime2; }
  int TurtleAvailableTime() const { return Common().TurtleAvailableTime; }
  int Turtle2XActTime1() const { return Common().Turtle2XActTime1; }
  int Turtle2XActTime2() const { return Common().Turtle2XActTime2; }
  int Turtle2XActTime3() const { return Common().Turtle2XActTime3; }
  int Turtle10XActTime1() const { return Common().Turtle10XActTime1; }
  int Turtle10XActTime2() const { return Common().Turtle10XActTime2; }
  int Turtle10XActTime3() const { return Common().Turtle10XActTime3; }
  int Turtle50XActTime1() const { return Common().Turtle50XActTime1; }
  int Turtle50XActTime2() const { return Common().Turtle50XActTime2; }
  int Turtle50XActTime3() const { return Common().Turtle50XActTime3; }
};

}  // namespace game
