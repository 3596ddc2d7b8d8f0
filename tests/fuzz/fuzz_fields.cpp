// The field parser and the number conversions. Lines: delimiter (its first
// character), text, field number.
#include <cmath>
#include <cstring>

#include "core/fields.h"
#include "core/numbers.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::Lines in(data, size);
  const char16_t delimiter = in[0].empty() ? u'!' : in[0][0];
  const std::int32_t count = core::ParseWhole(in[2]).value_or(static_cast<std::int32_t>(in[2].size()));
  const std::u16string field = core::parser(delimiter, in[1], count);
  FUZZ_CHECK(field.find(delimiter) == std::u16string::npos);
  FUZZ_CHECK(in[1].find(field) != std::u16string::npos);
  core::FloatValue(in[1]);
  if (const auto value = core::ParseDecimal(in[1])) core::FormatGeneral(*value);
  if (const auto whole = core::ParseWhole(in[1])) {
    const std::string digits = std::to_string(*whole);
    FUZZ_CHECK(core::ParseWhole(std::u16string(digits.begin(), digits.end())) == whole);
  }
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    if (raw == raw && raw - raw == 0) {  // finite
      // A number written and read back is the same number, to the 15 digits
      // written, and writing it again gives the same text.
      const std::u16string text = core::FormatGeneral(raw);
      const bool normal =
          std::fpclassify(raw) == FP_ZERO || (std::fpclassify(raw) == FP_NORMAL && std::fabs(raw) < 1e300);
      if (normal) {
        const auto back = core::ParseDecimal(text);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(std::fabs(*back - raw) <= 1e-14 * std::fabs(raw));
        FUZZ_CHECK(core::FormatGeneral(*back) == text);
      }
    }
  }
  return 0;
}
