// The panel as a trader meets it: the real panel beside the stand-in terminal,
// whose chart runs the shipped expert, and a real press of the mouse on a lot
// button opens an order through that expert. The package's check runs this
// very test from an unpacked package, beside a fresh terminal-sim.exe.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/real_input_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/terminal_sim_win32.h"
#include "tests/support/wait_win32.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Exchange;
using testing_support::PumpUntil;
using testing_support::Simulator;

bool DockedOn(HWND panel, HWND chart) {
  RECT frame{}, corner{};
  GetWindowRect(panel, &frame);
  GetWindowRect(chart, &corner);
  return frame.left == corner.left && frame.top == corner.top;
}

TEST(Installed, ARealPressOnALotButtonOpensAnOrderThroughTheExpert) {
  const std::wstring account = testing_support::AccountOf(8);
  Exchange exchange(account);
  Simulator terminal = Simulator::OfAccount(account, L"--x 300 --y 200 --width 600 --height 480");
  ASSERT_TRUE(terminal.window());
  testing_support::RunningPanel panel;
  ASSERT_TRUE(panel.Window());
  // Ready to trade: the panel docked on the chart in front, the expert
  // beating "ok" (before that, a press rightly writes nothing).
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (GetForegroundWindow() != terminal.window()) SetForegroundWindow(terminal.window());
        const std::u16string pulse = exchange.Read(u"puls");
        return DockedOn(panel.Window(), terminal.Chart()) && pulse.ends_with(u"!ok");
      },
      10s))
      << "not docked, or the expert not ready: puls " << testing::PrintToString(exchange.Read(u"puls"));
  const HWND buyLot = panel.ControlAt(8, 0);
  ASSERT_TRUE(buyLot);

  testing_support::LeftClick(buyLot);
  EXPECT_TRUE(exchange.Shows(u"lock", u"0.1!0!0.1")) << testing::PrintToString(exchange.Read(u"lock"));
  EXPECT_TRUE(exchange.Shows(u"prikaz", u""));
  EXPECT_TRUE(exchange.Read(u"r_ord").starts_with(u"1!")) << testing::PrintToString(exchange.Read(u"r_ord"));
}

}  // namespace
