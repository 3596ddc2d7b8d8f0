/*
 * Checks the number helpers. ParseDecimal and ParseWhole accept a whole string in a fixed grammar
 * and return nullopt for anything else. FormatGeneral writes a double in a short general form. The
 * tables pin the grammar case by case: spaces, signs, exponents, range limits, and the spellings
 * that are rejected.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ParseDecimal, AcceptsTheDecimalGrammarOnly) {
  // Spaces around the number are allowed but a tab is not. A point may stand at either end of the
  // digits, but an exponent needs its digits. Hex, inf, nan, commas and values outside the range
  // of double are rejected.
  const std::pair<std::u16string, std::optional<double>> cases[] = {
      {u"0.5", 0.5},
      {u"  0.5  ", 0.5},
      {u"1E-2", 0.01},
      {u"1e+2", 100},
      {u"-0.25", -0.25},
      {u"+3", 3},
      {u"2.", 2},
      {u".5", 0.5},
      {u"0.10", 0.1},
      {u"-0", -0.0},
      {u"", std::nullopt},
      {u"abc", std::nullopt},
      {u"0,5", std::nullopt},
      {u"1 000", std::nullopt},
      {u"1E", std::nullopt},
      {u"1E+", std::nullopt},
      {u".", std::nullopt},
      {u"-", std::nullopt},
      {u"0x10", std::nullopt},
      {u"inf", std::nullopt},
      {u"nan", std::nullopt},
      {u"1..2", std::nullopt},
      {u"1e999", std::nullopt},
      {u"\t1", std::nullopt},
      {u"1!", std::nullopt},
      {u"+-1", std::nullopt},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(input));
    EXPECT_EQ(core::ParseDecimal(input), expected);
  }
}

TEST(ParseDecimal, HugeInputIsJustMalformed) {
  // A million nines overflow a double, so the result is nullopt rather than infinity.
  EXPECT_EQ(core::ParseDecimal(std::u16string(1 << 20, u'9')), std::nullopt);  // overflows
  // Underflow may be reported as malformed; either way the caller takes 0.
  EXPECT_EQ(core::ParseDecimal(u"0." + std::u16string(1 << 20, u'0') + u"1").value_or(0), 0.0);
}

TEST(ParseWhole, AcceptsSigned32BitWholeNumbers) {
  // Leading spaces are skipped but trailing ones are not, and the accepted range is exactly that
  // of int32.
  const std::pair<std::u16string, std::optional<std::int32_t>> cases[] = {
      {u"0", 0},
      {u"42", 42},
      {u"  -7", -7},
      {u"+5", 5},
      {u"2147483647", std::numeric_limits<std::int32_t>::max()},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"99999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"  ", std::nullopt},
      {u"-", std::nullopt},
      {u"5 ", std::nullopt},
      {u"1.0", std::nullopt},
      {u"abc", std::nullopt},
      {u"0x1A", std::nullopt},
      {u"١", std::nullopt},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(input));
    EXPECT_EQ(core::ParseWhole(input), expected);
  }
}

TEST(FormatGeneral, WritesTheShortestGeneralForm) {
  // Very small values such as 1e-7, and values from 1e15 up, are written with a capital E, while
  // 123456789012345 is written out in full. 0.1 + 0.2, which as a double is not exactly 0.3, still
  // prints as 0.3, and -0 prints as 0.
  const std::pair<double, std::u16string> cases[] = {
      {0.1, u"0.1"},
      {0.10, u"0.1"},
      {2.0, u"2"},
      {0.3, u"0.3"},
      {0.2, u"0.2"},
      {-0.25, u"-0.25"},
      {-0.0, u"0"},
      {0.0, u"0"},
      {1234.5, u"1234.5"},
      {0.1 + 0.2, u"0.3"},
      {1e-7, u"1E-7"},
      {1.5e20, u"1.5E20"},
      {123456789012345.0, u"123456789012345"},
      {1e15, u"1E15"},
      {0.0001, u"0.0001"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(core::FormatGeneral(value), expected) << value;
}

}  // namespace
