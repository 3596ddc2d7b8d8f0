#include "tracking/served_chart.h"

#include <cstdint>
#include <string>

namespace tracking {

std::u16string ChartNumber(WindowHandle chart) {
  const std::string digits = std::to_string(static_cast<std::uint32_t>(chart));
  return std::u16string(digits.begin(), digits.end());
}

void ServedChart::Name(core::IniStore& store, std::u16string_view key, WindowHandle chart) {
  if (written_ && written_->first == key && written_->second == chart) return;
  store.WriteIniReg(key, kServedChartValue, ChartNumber(chart));
  written_.emplace(std::u16string(key), chart);
}

}  // namespace tracking
