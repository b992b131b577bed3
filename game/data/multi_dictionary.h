// MultiDictionary: a two-level map, Key1 -> (Key2 -> Value), with a defaulted lookup.
#pragma once

#include <map>
#include <utility>

namespace game {

template <class Key1, class Key2, class Value>
class MultiDictionary {
 public:
  // Adds or overwrites key2 in key1's inner map, creating that map when key1 is new.
  void Set(const Key1& key1, const Key2& key2, Value value) {
    mDict1[key1][key2] = std::move(value);
  }
  // The stored value, or `defaultValue` when key1 or key2 is absent.
  Value Get(const Key1& key1, const Key2& key2, Value defaultValue) const {
    auto it = mDict1.find(key1);
    if (it == mDict1.end()) return defaultValue;
    auto jt = it->second.find(key2);
    return jt == it->second.end() ? defaultValue : jt->second;
  }
  // Whether the pair is present.
  bool Contains(const Key1& key1, const Key2& key2) const {
    auto it = mDict1.find(key1);
    return it != mDict1.end() && it->second.count(key2) != 0;
  }

  std::map<Key1, std::map<Key2, Value>> mDict1;
};

}  // namespace game
