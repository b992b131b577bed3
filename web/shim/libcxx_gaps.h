// Included first in every file of the web build: the few C++20 library pieces that libc++ 13
// lacks and the code uses, defined only when the library does not have them.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace ranges {
template <class Range, class T>
constexpr auto find(Range&& range, const T& value) {
  return std::find(std::begin(range), std::end(range), value);
}
template <class Range, class Pred>
constexpr auto find_if(Range&& range, Pred pred) {
  return std::find_if(std::begin(range), std::end(range), pred);
}
template <class Range, class Pred>
constexpr bool any_of(Range&& range, Pred pred) {
  return std::any_of(std::begin(range), std::end(range), pred);
}
template <class Range, class Pred>
constexpr bool all_of(Range&& range, Pred pred) {
  return std::all_of(std::begin(range), std::end(range), pred);
}
template <class Range, class Pred>
constexpr bool none_of(Range&& range, Pred pred) {
  return std::none_of(std::begin(range), std::end(range), pred);
}
template <class Range>
constexpr void sort(Range&& range) {
  std::sort(std::begin(range), std::end(range));
}
template <class Range, class Compare>
constexpr void sort(Range&& range, Compare compare) {
  std::sort(std::begin(range), std::end(range), compare);
}
}  // namespace ranges

}  // namespace std
#endif
#endif
