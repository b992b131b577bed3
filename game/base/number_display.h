// The short display of amounts ("12.34K", "1.000aa"): reads only the leading digits and the
// length of a number, so it stays cheap for numbers of millions of digits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/base/big_number.h"

namespace game {

// How amounts are shown: letter units ("12.34K", "1.000aa"), scientific ("1.234e15") or
// engineering ("12.34e12", the exponent a multiple of three). Stored by its integer value.
enum class eNotation { Letters = 0, Scientific = 1, Engineering = 2 };

}  // namespace game

namespace game::Common {

// Character codes of "a" and "A", the bases of the letter units.
inline constexpr int Lower_A = 97;
inline constexpr int Capital_A = 65;

// "12.34K", "1.000aa": the first four characters with a point, then the unit. Reads only the
// leading digits and the length of v, so it stays cheap for numbers of millions of digits.
std::string BigNumberString(const BigNumber& v);
// The same in a given notation. Below five digits every notation shows the plain number.
std::string BigNumberString(const BigNumber& v, eNotation notation);
// The same from v.Head(kShortHead) (or a HeadTracker's head of that length).
inline constexpr std::size_t kShortHead = 4;
std::string BigNumberString(const BigNumber::TextHead& head);
std::string BigNumberString(const BigNumber::TextHead& head, eNotation notation);
// The notation BigNumberString uses; the options and the start-up set it from the preferences.
eNotation Notation();
void SetNotation(eNotation notation);
// The two halves of the short display of a full decimal text: "12.34" and "K" for "12345".
std::string BigNumberFix(std::string_view full);
std::string BigNumberDigit(std::string_view full);
// The same from the first (up to) four characters of the text and its length.
std::string BigNumberFixOf(std::string_view head, std::size_t length);
std::string BigNumberDigitOf(std::size_t length);
// The letter unit number c (0 = "aa", 26 = "Aa", 78 = "aaa", ...).
std::string LetterUnit(std::size_t c);

}  // namespace game::Common
