// The short display of amounts ("12.34K", "1.000aa"): reads only the leading digits and the
// length of a number, so it stays cheap for numbers of millions of digits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include "game/base/big_number.h"

namespace game::Common {

// Character codes of "a" and "A", the bases of the letter units.
inline constexpr int Lower_A = 97;
inline constexpr int Capital_A = 65;

// "12.34K", "1.000aa": the first four characters with a point, then the unit. Reads only the
// leading digits and the length of v, so it stays cheap for numbers of millions of digits.
std::string BigNumberString(const BigNumber& v);
// The two halves of the short display of a full decimal text: "12.34" and "K" for "12345".
std::string BigNumberFix(std::string_view full);
std::string BigNumberDigit(std::string_view full);
// The same from the first (up to) four characters of the text and its length.
std::string BigNumberFixOf(std::string_view head, std::size_t length);
std::string BigNumberDigitOf(std::size_t length);
// The letter unit number c (0 = "aa", 26 = "Aa", 78 = "aaa", ...).
std::string LetterUnit(std::size_t c);

}  // namespace game::Common
