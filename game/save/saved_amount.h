// SavedAmount: an amount of the saved game (money, experience). The game changes it as a number
// on every lap; its decimal text, which is what the save holds, is made only when someone asks
// for it (writing the save) and kept until the number changes. A text read from a save is
// turned into a number once, when the number is first asked for.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "game/economy/big_number.h"

namespace game {

class SavedAmount {
 public:
  SavedAmount() = default;       // zero
  SavedAmount(std::string text)  // NOLINT: implicit, a saved amount reads and writes as text
      : text_(std::move(text)), hasText_(true), hasNumber_(false) {}
  SavedAmount(const char* text) : SavedAmount(std::string(text)) {}  // NOLINT
  explicit SavedAmount(BigNumber number) : number_(std::move(number)), hasText_(false) {}

  SavedAmount& operator=(std::string text) {
    text_ = std::move(text);
    hasText_ = true;
    hasNumber_ = false;
    return *this;
  }
  SavedAmount& operator=(const char* text) { return *this = std::string(text); }
  // Keeps the number; its text is made when asked for.
  void Set(const BigNumber& number) {
    number_ = number;
    hasNumber_ = true;
    hasText_ = false;
  }

  // The written form: the number's ToString(), or the text as it was read or set.
  const std::string& Text() const {
    if (!hasText_) {
      text_ = number_.ToString();
      hasText_ = true;
    }
    return text_;
  }
  operator const std::string&() const { return Text(); }  // NOLINT
  // The number. A text that does not read throws BigNumberFormatError, every time it is asked.
  const BigNumber& Number() const {
    if (!hasNumber_) {
      number_ = BigNumber::Parse(text_);
      hasNumber_ = true;
    }
    return number_;
  }

  // Equal when written the same (a number against a number compares the numbers).
  friend bool operator==(const SavedAmount& a, const SavedAmount& b) {
    if (a.hasNumber_ && b.hasNumber_ && !(a.hasText_ && b.hasText_)) return a.number_ == b.number_;
    return a.Text() == b.Text();
  }
  friend bool operator==(const SavedAmount& a, const std::string& b) { return a.Text() == b; }
  friend bool operator==(const SavedAmount& a, const char* b) { return a.Text() == b; }
  friend std::string operator+(const SavedAmount& a, const std::string& b) { return a.Text() + b; }
  friend std::string operator+(const SavedAmount& a, const char* b) { return a.Text() + b; }
  friend std::string operator+(const std::string& a, const SavedAmount& b) { return a + b.Text(); }
  friend std::ostream& operator<<(std::ostream& os, const SavedAmount& a) { return os << a.Text(); }

 private:
  mutable std::string text_ = "0";
  mutable BigNumber number_;
  mutable bool hasText_ = true;
  mutable bool hasNumber_ = true;
};

}  // namespace game
