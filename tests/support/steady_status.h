#pragma once
// The status an expert publishes while nothing moves: the values several tests
// and benchmarks put under a terminal key before they look at the panel.

#include <array>
#include <string_view>

namespace testing_support {

struct StatusValue {
  std::u16string_view name;
  std::u16string_view value;
};

inline constexpr std::array<StatusValue, 5> kSteadyStatus{{
    {u"bid_ask", u"EURUSD!1.38553!1.38563!10"},
    {u"lock", u"0.3!0.1!0.2"},
    {u"profit", u"-12.50"},
    {u"macd_uroven", u"40"},
    {u"macd_napravl", u"-3"},
}};

}  // namespace testing_support
