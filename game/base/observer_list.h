// The one observer list every subject uses: no duplicates, registration order, and every
// observer registered when a notification begins is called once even if observers unregister
// (or register) during it.
#pragma once

#include <algorithm>
#include <vector>

namespace game {

template <class T>
class ObserverList {
 public:
  // Appends unless already present.
  void Register(T* o) {
    if (o && std::find(items_.begin(), items_.end(), o) == items_.end()) items_.push_back(o);
  }
  // Removes if present.
  void Unregister(T* o) {
    auto it = std::find(items_.begin(), items_.end(), o);
    if (it != items_.end()) items_.erase(it);
  }
  bool Contains(T* o) const { return std::find(items_.begin(), items_.end(), o) != items_.end(); }
  size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }
  const std::vector<T*>& Items() const { return items_; }

  // Calls fn on a snapshot taken when the notification begins.
  template <class Fn>
  void Notify(Fn&& fn) const {
    std::vector<T*> snapshot = items_;
    for (T* o : snapshot) fn(o);
  }

 private:
  std::vector<T*> items_;
};

}  // namespace game
