#pragma once
// The chart the panel serves, named to the experts under the terminal key:
// of several terminals under one key (one account number at two servers, or
// twice at one) only the expert on that chart acts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/store.h"
#include "tracking/window_system.h"

namespace tracking {

inline constexpr std::u16string_view kServedChartValue = u"grafik";

// The chart's window handle in decimal, as the expert's 32-bit handle reads:
// window handles are 32-bit numbers on 64-bit Windows too.
std::u16string ChartNumber(WindowHandle chart);

// Writes the value when the key or the chart changes; the same pair again
// writes nothing, so that the tracking tick stays a few window calls.
class ServedChart {
 public:
  void Name(core::IniStore& store, std::u16string_view key, WindowHandle chart);

 private:
  std::optional<std::pair<std::u16string, WindowHandle>> written_;
};

}  // namespace tracking
