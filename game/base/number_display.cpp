#include "game/base/number_display.h"

#include <string>

namespace game::Common {

namespace {

// The player's choice, set from the preferences at start-up and by the options.
eNotation& CurrentNotation() {
  static eNotation notation = eNotation::Letters;
  return notation;
}

}  // namespace

eNotation Notation() { return CurrentNotation(); }
void SetNotation(eNotation notation) { CurrentNotation() = notation; }

std::string BigNumberString(const BigNumber& v) { return BigNumberString(v, CurrentNotation()); }

std::string BigNumberString(const BigNumber& v, eNotation notation) {
  return BigNumberString(v.Head(kShortHead), notation);
}

std::string BigNumberString(const BigNumber::TextHead& h) {
  return BigNumberString(h, CurrentNotation());
}

std::string BigNumberString(const BigNumber::TextHead& h, eNotation notation) {
  // Short numbers, and texts that are not plain digits (a sign, a point), keep the letter form.
  const bool digits =
      h.head.size() == 4 && h.head.find_first_not_of("0123456789") == std::string::npos;
  if (notation == eNotation::Letters || h.length < 5 || !digits) {
    return BigNumberFixOf(h.head, h.length) + BigNumberDigitOf(h.length);
  }
  const std::size_t exponent = h.length - 1;
  if (notation == eNotation::Scientific) {
    std::string out = h.head.substr(0, 1);
    out.append(".").append(h.head.substr(1)).append("e").append(std::to_string(exponent));
    return out;
  }
  // Engineering: the head of the letter form, the exponent its unit stands for.
  return BigNumberFixOf(h.head, h.length) + "e" + std::to_string(exponent / 3 * 3);
}

std::string BigNumberFix(std::string_view full) {
  if (full == "0.0") return "0";
  return BigNumberFixOf(full.substr(0, 4), full.size());
}

std::string BigNumberDigit(std::string_view full) { return BigNumberDigitOf(full.size()); }

std::string BigNumberFixOf(std::string_view head, std::size_t length) {
  if (length < 5 || head.size() < 4) return std::string(head);
  std::string out;
  out.reserve(5);
  std::size_t whole = length % 3 == 0 ? 3 : length % 3;  // characters before the point
  out.append(head.substr(0, whole));
  out.push_back('.');
  out.append(head.substr(whole, 4 - whole));
  return out;
}

std::string BigNumberDigitOf(std::size_t length) {
  if (length == 0) return "";
  const std::size_t u = (length - 1) / 3;
  switch (u) {
    case 0:
      return "";
    case 1:
      return length == 4 ? "" : "K";
    case 2:
      return "M";
    case 3:
      return "B";
    case 4:
      return "T";
    case 5:
      return "Q";
    default:
      return LetterUnit(u - 6);
  }
}

std::string LetterUnit(std::size_t c) {
  // Blocks of k letters (k = 2, 3, ...) hold (k + 1) * 26 units each.
  std::size_t k = 2;
  std::size_t start = 0;
  while (c - start >= (k + 1) * 26) {
    start += (k + 1) * 26;
    ++k;
  }
  const std::size_t capitals = (c - start) / 26;
  const std::size_t letter = c % 26;
  std::string unit(k, static_cast<char>(Lower_A + letter));
  for (std::size_t i = 0; i < capitals; ++i) unit[i] = static_cast<char>(Capital_A + letter);
  return unit;
}

}  // namespace game::Common
