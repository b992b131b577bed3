/*
 * Keeps a list of pending notifications sorted by identifier, plus a badge number, and mirrors
 * both to a JSON file. The memory class does the list work; the local class calls it and then
 * rewrites the whole file after each change. The constructor loads the file, so a schedule from an
 * earlier run is in place before the first call.
 */
#include "engine/device/notification_service.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"

namespace engine {

void MemoryNotificationService::Schedule(const LocalNotification& notification) {
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                         [&](const LocalNotification& n) { return n.id == notification.id; });
  if (it != scheduled_.end())
    *it = notification;
  else
    scheduled_.push_back(notification);
  // Sorting on every insert lets Scheduled() return a plain copy already in identifier order.
  std::sort(scheduled_.begin(), scheduled_.end(),
            [](const LocalNotification& a, const LocalNotification& b) { return a.id < b.id; });
}

LocalNotificationService::LocalNotificationService(std::string path) : path_(std::move(path)) {
  Read();
}

void LocalNotificationService::Schedule(const LocalNotification& notification) {
  MemoryNotificationService::Schedule(notification);
  Write();
}

void LocalNotificationService::CancelAll() {
  // The badge number is left as it is and is written back with the empty list.
  MemoryNotificationService::CancelAll();
  Write();
}

void LocalNotificationService::SetBadgeNumber(int badge) {
  MemoryNotificationService::SetBadgeNumber(badge);
  Write();
}

void LocalNotificationService::Read() {
  if (path_.empty() || !std::filesystem::exists(path_)) return;
  try {
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked before parsing, so text with a depth error is handled like any other damaged file.
    if (std::string deep = JsonDepthError(text); !deep.empty()) throw std::runtime_error(deep);
    auto json = nlohmann::ordered_json::parse(text);
    badge_ = json.value("badge", 0);
    // Identifier, title, text and fireTime are required; profile and badge fall back to defaults.
    // One bad entry throws and discards the whole schedule.
    for (auto& n : json.at("scheduled")) {
      LocalNotification item;
      item.id = n.at("id").get<int>();
      item.title = n.at("title").get<std::string>();
      item.text = n.at("text").get<std::string>();
      item.profile = n.value("profile", "");
      item.badge = n.value("badge", 0);
      auto when =
          DateTime::ParseIso(n.at("fireTime").get<std::string>(), Clock::LocalOffsetMinutes());
      if (!when) throw std::runtime_error("bad fireTime");
      item.fireTime = *when;
      // The base version is named so that loading does not rewrite the file for each entry. If an
      // identifier appears twice, the later entry wins.
      MemoryNotificationService::Schedule(item);
    }
  } catch (const std::exception& e) {
    // A damaged schedule only loses reminders; start afresh.
    Log::Warning("Notifications: ignoring unreadable " + path_ + ": " + e.what());
    // Entries read before the failure are already in the list, so they are dropped along with the
    // badge.
    scheduled_.clear();
    badge_ = 0;
  }
}

void LocalNotificationService::Write() const {
  if (path_.empty()) return;
  nlohmann::ordered_json json;
  json["badge"] = badge_;
  json["scheduled"] = nlohmann::ordered_json::array();
  for (auto& n : scheduled_) {
    nlohmann::ordered_json item;
    item["id"] = n.id;
    item["title"] = n.title;
    item["text"] = n.text;
    item["profile"] = n.profile;
    item["fireTime"] = n.fireTime.ToIso();
    item["badge"] = n.badge;
    json["scheduled"].push_back(std::move(item));
  }
  // Write beside and rename, so a crash mid-write never leaves half a file.
  std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << json.dump(2) << '\n';
    if (!out) {
      Log::Warning("Notifications: cannot write " + temp);
      // Returning before the rename leaves the previous schedule file in place.
      return;
    }
  }
  std::error_code ec;
  // The inner block has closed the stream by now, which matters on Windows, where an open file
  // usually cannot be renamed. The rename replaces an existing file.
  std::filesystem::rename(temp, path_, ec);
  if (ec) Log::Warning("Notifications: cannot write " + path_ + ": " + ec.message());
}

}  // namespace engine
