// PreferenceSystem: typed access to every small setting and counter the game keeps in the
// preference store, each with its fixed key and default, plus the two process-wide flags
// (loading started, stored data deleted) and the start-up language choice.
#pragma once

namespace game {

class PreferenceSystem {
 public:
  // Raised by the loading scene just before it loads the game scene; never cleared.
  static inline bool IsLoading = false;
  // Raised once stored data has been deleted; from then nothing is saved in this process.
  static inline bool IsDelete = false;
};

}  // namespace game
