#include "engine/device/analytics_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {

LocalAnalyticsSink::LocalAnalyticsSink(std::string path) : path_(std::move(path)) {}

void LocalAnalyticsSink::LogEvent(const std::string& name) {
  if (path_.empty()) return;
  nlohmann::ordered_json line;
  line["time"] = Clock::Now().ToIso();
  line["user"] = userId_;
  line["event"] = name;
  std::ofstream out(path_, std::ios::app);
  if (out) out << line.dump() << '\n';
  if (!out && !warned_) {
    // Analytics must never stop the game; say so once and carry on.
    warned_ = true;
    Log::Warning("Analytics: cannot write " + path_);
  }
}

}  // namespace engine
