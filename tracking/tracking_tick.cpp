#include "tracking/tracking_tick.h"

#include "core/fields.h"

namespace tracking {

std::u16string TerminalKeyOf(std::u16string_view title) { return core::parser(u':', title, 1); }

WindowHandle FindChartWindow(WindowSystem& windows, WindowHandle terminal) {
  WindowHandle window = windows.FirstChild(terminal);
  for (int step = 0; step < 6 && window; ++step) window = windows.NextSibling(window);
  if (window) window = windows.FirstChild(window);
  if (window) window = windows.FirstChild(window);
  return window;
}

namespace {

TickDecision TerminalInFront(WindowSystem& windows, WindowHandle panel, WindowHandle terminal,
                             std::u16string_view title, ZOrder order) {
  windows.SetZOrder(panel, order);
  TickDecision decision;
  decision.inFront = InFront::Terminal;
  decision.chartWindow = FindChartWindow(windows, terminal);
  decision.terminalKey = TerminalKeyOf(title);
  if (decision.chartWindow) decision.chartRect = windows.WindowRect(decision.chartWindow);
  return decision;
}

}  // namespace

TickDecision TrackingTick(WindowSystem& windows, WindowHandle panel, TrackingMemory& memory) {
  const WindowHandle front = windows.ForegroundWindow();
  memory.ticksSinceChange = front == memory.lastInFront ? memory.ticksSinceChange + 1 : 0;
  memory.lastInFront = front;
  const bool newInFront = memory.ticksSinceChange < kReassertTicks;
  const std::u16string className = front ? windows.ClassName(front, kClassBufferChars) : std::u16string();
  const std::u16string title = front ? windows.WindowText(front, kTitleBufferChars) : std::u16string();
  TickDecision decision;
  if (front && front == panel) {
    decision.inFront = InFront::Panel;
    return decision;
  }
  if (!front || className != kTerminalClass) {
    windows.SetZOrder(panel, ZOrder::Bottom);
    decision.inFront = InFront::OtherWindow;
    return decision;
  }
  return TerminalInFront(windows, panel, front, title, newInFront ? ZOrder::ReassertTopmost : ZOrder::Topmost);
}

TickDecision LookBehindPress(WindowSystem& windows, WindowHandle panel, WindowHandle previous) {
  if (!previous || previous == panel || windows.ClassName(previous, kClassBufferChars) != kTerminalClass) return {};
  return TerminalInFront(windows, panel, previous, windows.WindowText(previous, kTitleBufferChars), ZOrder::Topmost);
}

}  // namespace tracking
