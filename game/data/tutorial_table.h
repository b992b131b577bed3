// TutorialTable: the feature-tip steps (row key: the step's name), grouped by tip ID.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ordered_map.h"
#include "game/data/table_base.h"

namespace game {

struct TutorialData {
  std::string Step;    // the step's own row key
  std::string ID;      // tip group, 8 decimal digits ("00000001")
  std::string Event;   // "Click" shows the finger
  std::string HadTip;  // tips (decimal bit set) needed before the step
  int Level = 0;       // lowest player level for the step
  std::string PreCondition;
  std::string TouchCondition;  // the touch that completes the step
  std::string Reward;
  std::string NextStep;  // row key of the following step; empty ends the chain
  std::string TouchTip;  // tips recorded when the step is done

  void Read(const RowReader& r) {
    r.Field("Step", Step);
    r.Field("ID", ID);
    r.Field("Event", Event);
    r.Field("HadTip", HadTip);
    r.Field("Level", Level);
    r.Field("PreCondition", PreCondition);
    r.Field("TouchCondition", TouchCondition);
    r.Field("Reward", Reward);
    r.Field("NextStep", NextStep);
    r.Field("TouchTip", TouchTip);
  }
};

class TutorialTable : public TableBase<TutorialData> {
 public:
  static constexpr const char* TableName = "TutorialTable";
  using Groups = OrderedMap<std::string, std::vector<TutorialData>>;

  TutorialTable() = default;
  explicit TutorialTable(std::string_view text);

  // ID -> that group's steps in table order; groups in order of first appearance.
  const Groups& Tasks() const { return tutorials; }

  Groups tutorials;
};

}  // namespace game
