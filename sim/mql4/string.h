#pragma once
// The MQL4 `string`: UTF-16 text with value semantics, built from narrow
// literals as the expert writes them ("ok!"), joined with + and compared with
// == like the terminal's own strings.

#include <string>
#include <string_view>

namespace mql4 {

class string {
 public:
  string() = default;
  string(const char* literal) {  // NOLINT: literals convert implicitly, as in MQL4
    for (; *literal; ++literal) text_ += static_cast<char16_t>(static_cast<unsigned char>(*literal));
  }
  string(std::u16string text) : text_(std::move(text)) {}  // NOLINT
  string(std::u16string_view text) : text_(text) {}        // NOLINT

  const std::u16string& text() const { return text_; }
  std::u16string& text() { return text_; }

  string& operator+=(const string& other) {
    text_ += other.text_;
    return *this;
  }
  friend string operator+(string left, const string& right) { return left += right; }
  friend string operator+(const char* left, const string& right) { return string(left) += right; }
  friend bool operator==(const string& left, const string& right) { return left.text_ == right.text_; }
  friend bool operator==(const string& left, const char* right) { return left == string(right); }

 private:
  std::u16string text_;
};

}  // namespace mql4
