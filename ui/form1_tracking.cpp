// Following the terminal in front and the pin command.
#include "tracking/tracking_tick.h"
#include "ui/form1.h"

void TForm1::Timer1Timer() {
  const tracking::TickDecision tick = tracking::TrackingTick(platform_.windows, Handle(), trackingMemory_);
  if (tick.inFront == tracking::InFront::Panel) {
    DockAfterPress();
    return;
  }
  dockAfterPress_.reset();
  if (tick.inFront != tracking::InFront::Terminal) return;
  ServeTerminal(tick);
  if (tick.chartRect) {
    SetLeft(tick.chartRect->left - DockOffsetX);
    SetTop(tick.chartRect->top - DockOffsetY);
  }
  readnastr();
}

// The press that activated the panel came before any tick saw the terminal
// the user switched to: the press is for that terminal. The panel stays put
// under the pointer until the press is over.
void TForm1::FormPressActivate(tracking::WindowHandle previous) {
  const tracking::TickDecision look = tracking::LookBehindPress(platform_.windows, Handle(), previous);
  if (look.inFront != tracking::InFront::Terminal) return;
  ServeTerminal(look);
  if (look.chartRect) dockAfterPress_ = PanelPlace{Left(), Top()};
  readnastr();
}

void TForm1::ServeTerminal(const tracking::TickDecision& tick) {
  TerminalKey = tick.terminalKey;
  ChartWindow = tick.chartWindow;
  servedChart_.Name(platform_.store, TerminalKey, ChartWindow);
}

void TForm1::DockAfterPress() {
  if (!dockAfterPress_) return;
  if (dockAfterPress_->left != Left() || dockAfterPress_->top != Top()) {
    dockAfterPress_.reset();  // the user dragged the panel: it stays where it was put
    return;
  }
  if (platform_.windows.MouseButtonHeld()) return;
  dockAfterPress_.reset();
  const auto chart = ChartWindow ? platform_.windows.WindowRect(ChartWindow) : std::nullopt;
  if (!chart) return;
  SetLeft(chart->left - DockOffsetX);
  SetTop(chart->top - DockOffsetY);
}

void TForm1::N2Click() {
  if (!ChartWindow) return;
  const auto chart = platform_.windows.WindowRect(ChartWindow);
  if (!chart) return;
  DockOffsetX = chart->left - Left();
  DockOffsetY = chart->top - Top();
}
