#pragma once
// Fuzz inputs are text, one value per line, so that seeds can be written by
// hand: valid UTF-8 gives its characters, any other byte gives the code unit
// of the same value, so every UTF-16 code unit below 0x100 and every
// character stays reachable.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// An invariant of the code under fuzzing; a broken one is a finding, like a crash.
#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)

namespace fuzzing {

// Writes through a raw pointer and stays out of the instrumentation, so that
// the time of a megabyte input is the panel's, not the decoder's.
__attribute__((no_sanitize("coverage", "address", "undefined"))) inline std::u16string DecodeLine(
    const std::uint8_t* data, std::size_t size) {
  std::u16string text(size, u'\0');  // never more code units than bytes
  char16_t* out = text.data();
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t lead = data[i];
    const int extra = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    char32_t code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
    bool valid = extra > 0 && i + extra < size;
    for (int k = 1; valid && k <= extra; ++k) {
      if ((data[i + k] & 0xC0) != 0x80)
        valid = false;
      else
        code = (code << 6) | (data[i + k] & 0x3F);
    }
    if (!valid) {
      *out++ = static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(code);
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

// The input's lines; missing lines read as empty text.
class Lines {
 public:
  Lines(const std::uint8_t* data, std::size_t size) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
      if (i == size || data[i] == '\n') {
        lines_.push_back(DecodeLine(data + start, i - start));
        start = i + 1;
      }
    }
  }
  const std::u16string& operator[](std::size_t n) const {
    static const std::u16string empty;
    return n < lines_.size() ? lines_[n] : empty;
  }
  std::size_t size() const { return lines_.size(); }
  // A line as a set of flags: bit n is whether its character n is '1'.
  bool Flag(std::size_t line, std::size_t n) const {
    const std::u16string& text = (*this)[line];
    return n < text.size() && text[n] == u'1';
  }

 private:
  std::vector<std::u16string> lines_;
};

}  // namespace fuzzing
