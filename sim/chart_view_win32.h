#pragma once
// The simulator's chart window: the bid as a line, the ask, the open orders
// with their stops, and the expert's latest outcome, drawn from the broker.

#include <windows.h>

#include <string>

#include "sim/broker.h"

namespace sim {

struct ChartContent {
  const Broker* broker = nullptr;
  std::u16string symbol;
  std::u16string lastHappening;  // shown at the bottom: what the expert just did
};

inline constexpr wchar_t kChartViewClass[] = L"TerminalSimChart";

void RegisterChartView(HINSTANCE instance);
// A chart window that draws `content`, which must outlive it.
HWND CreateChartView(HINSTANCE instance, HWND parent, const ChartContent* content);

}  // namespace sim
