// The track's templates: "DogeRun", "GetProfit" and "TrackLevelup" (bundle game); the running
// bodies "{dogeID}_Run" of bundles dogerun1_1..dogerun1_3 and the waiting models "{dogeID}" of
// bundles doge1_1..doge1_3 (one family per city); the effects "ParticleShowSmoke",
// "ParticleEarn", "ParticleBuyEffect", "ParticleOfflineCoinEarn", "ParticleLevelUp" and
// "ParticleUnicornEnd" (bundle particle).
#pragma once

#include <string>
#include <vector>

namespace game {

// Registers every template above (again after a registry reset).
void RegisterTrackTemplates();

// The doges of city `cityID` in table order (from the doge index table; the standard six
// houses of four doges when the table cannot be read).
std::vector<std::string> DogeIDsOfCity(int cityID);

}  // namespace game
