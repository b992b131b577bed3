// SavedAmount: an amount of the saved game (money, experience). The game changes it as a number
// on every lap; its decimal text, which is what the save holds, is made only when someone asks
// for it (writing the save) and kept until the number changes. A text read from a save is
// turned into a number once, when the number is first asked for.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "game/base/big_number.h"

namespace game {

class SavedAmount {
 public:
  SavedAmount() = default;       // zero
  SavedAmount(std::string text)  // NOLINT: implicit, a saved amount reads and writes as text
      : text_(std::move(text)) {}
  SavedAmount(const char* text) : SavedAmount(std::string(text)) {}  // NOLINT
  explicit SavedAmount(const BigNumber& number) { Set(number); }
  // A copy has a number of its own (one shared with an owner would change under it), and the
  // text only when it is the number's (a stale one may be a million digits long).
  SavedAmount(const SavedAmount& o) : hasText_(o.hasText_) {
    if (o.hasText_) text_ = o.text_;
    if (o.number_) number_ = std::make_shared<const BigNumber>(*o.number_);
  }
  SavedAmount& operator=(const SavedAmount& o) {
    if (this != &o) *this = SavedAmount(o);
    return *this;
  }
  SavedAmount(SavedAmount&&) noexcept = default;
  SavedAmount& operator=(SavedAmount&&) noexcept = default;

  SavedAmount& operator=(std::string text) {
    text_ = std::move(text);
    hasText_ = true;
    number_.reset();
    return *this;
  }
  SavedAmount& operator=(const char* text) { return *this = std::string(text); }
  // Keeps (a copy of) the number; its text is made when asked for.
  void Set(const BigNumber& number) { Share(std::make_shared<const BigNumber>(number)); }
  // Keeps a number that its owner may go on changing in place (calling Share again after each
  // change): the text is made from it when asked for.
  void Share(std::shared_ptr<const BigNumber> number) {
    number_ = std::move(number);
    if (hasText_) std::string().swap(text_);  // the old text is of no further use
    hasText_ = false;
  }

  // The written form: the number's ToString(), or the text as it was read or set.
  const std::string& Text() const {
    if (!hasText_) {
      text_ = number_->ToString();
      hasText_ = true;
    }
    return text_;
  }
  operator const std::string&() const { return Text(); }  // NOLINT
  // About how many digits Text() would write out now (0 when the text is at hand; may count
  // one too many).
  size_t PendingTextDigits() const {
    return hasText_ || !number_ ? 0 : number_->ApproxDigitCount();
  }
  // The number. A text that does not read throws BigNumberFormatError, every time it is asked.
  const BigNumber& Number() const {
    if (!number_) number_ = std::make_shared<const BigNumber>(BigNumber::Parse(text_));
    return *number_;
  }

  // Equal when written the same (a number against a number compares the numbers).
  friend bool operator==(const SavedAmount& a, const SavedAmount& b) {
    if (a.number_ && b.number_) return *a.number_ == *b.number_;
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
  // Null until a text is first read as a number.
  mutable std::shared_ptr<const BigNumber> number_;
  // text_ is the number's written form (false once a number was set and not yet written).
  mutable bool hasText_ = true;
};

}  // namespace game
