// The real panel beside two stand-in terminals, pressed with the real mouse
// as a trader with two terminals presses it: every press trades once, in the
// terminal the trader switched to, whether the two share one account number
// or not, and however soon after the switch the press comes.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/real_input_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/terminal_sim_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"

namespace {

using namespace std::chrono_literals;
using testing_support::AccountOf;
using testing_support::Exchange;
using testing_support::PumpUntil;
using testing_support::RectOf;
using testing_support::RunningPanel;
using testing_support::Simulator;
using testing_support::WaitUntil;

// The simulator's Experts log: every command and its outcome.
HWND LogOf(const Simulator& terminal) {
  HWND child = GetWindow(terminal.window(), GW_CHILD);
  for (int i = 1; i < 5 && child; ++i) child = GetWindow(child, GW_HWNDNEXT);
  return child ? GetWindow(child, GW_CHILD) : nullptr;
}

int OrdersOpenedIn(const Simulator& terminal) {
  const HWND log = LogOf(terminal);
  int opened = 0;
  const LRESULT count = SendMessageW(log, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring line(SendMessageW(log, LB_GETTEXTLEN, i, 0) + 1, L'\0');
    line.resize(std::max<LRESULT>(SendMessageW(log, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data())), 0));
    opened += line.find(L": ok!opened #") != std::wstring::npos;
  }
  return opened;
}

bool DockedOn(HWND panel, const Simulator& terminal) {
  const RECT frame = RectOf(panel), chart = RectOf(terminal.Chart());
  return frame.left == chart.left && frame.top == chart.top;
}

// A press and release of the left button at a point, with no pause: the
// events carry the point themselves.
void PressNow(POINT screen) {
  INPUT press[2] = {testing_support::MouseAt(screen, MOUSEEVENTF_LEFTDOWN),
                    testing_support::MouseAt(screen, MOUSEEVENTF_LEFTUP)};
  SendInput(2, press, sizeof press[0]);
}

std::u16string Decimal(HWND window) {
  const std::string text = std::to_string(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
  return std::u16string(text.begin(), text.end());
}

// Terminal B stands 12 pixels right of A, so that a strip of each shows when
// the other is in front, and the panel docked on either chart has its first
// buy button under one point.
constexpr int kShift = 12;

TEST(TwoTerminals, EveryPressTradesOnceInTheTerminalSwitchedTo) {
  struct Case {
    const char* what;
    bool oneAccount;
    std::chrono::milliseconds after;  // from the switch to the press
  };
  const Case cases[] = {
      {"two accounts, a press at once after the switch, before a tick saw it", false, 0ms},
      {"two accounts, a press 150 ms after the switch", false, 150ms},
      {"two accounts, a press a second after the switch", false, 1000ms},
      {"one account at two servers, a press at once after the switch", true, 0ms},
      {"one account at two servers, a press 150 ms after the switch", true, 150ms},
      {"one account at two servers, a press a second after the switch", true, 1000ms},
  };
  int tag = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring accountA = AccountOf(tag++), accountB = c.oneAccount ? accountA : AccountOf(tag++);
    Exchange exchangeA(accountA);
    std::optional<Exchange> ownExchangeB;
    if (!c.oneAccount) ownExchangeB.emplace(accountB);
    Exchange& exchangeB = c.oneAccount ? exchangeA : *ownExchangeB;
    const std::wstring place = L" --tick-ms 0 --y 20 --width 700 --height 560 --x ";
    Simulator a(L"--title \"" + accountA + L": Server-A - EURUSD,H1\"" + place + L"20");
    Simulator b(L"--title \"" + accountB + L": Server-B - EURUSD,H1\"" + place + std::to_wstring(20 + kShift));
    ASSERT_TRUE(a.window());
    ASSERT_TRUE(b.window());
    ASSERT_EQ(RectOf(b.window()).left - RectOf(a.window()).left, kShift) << "one account, two places";
    RunningPanel panel;
    ASSERT_TRUE(panel.Window());
    const HWND buyLot = panel.ControlAt(8, 0);
    ASSERT_TRUE(buyLot);

    // The trader works in A: the panel serves A's chart.
    ASSERT_TRUE(PumpUntil(
        [&] {
          if (GetForegroundWindow() != a.window()) SetForegroundWindow(a.window());
          return DockedOn(panel.Window(), a) && exchangeA.Read(u"grafik") == Decimal(a.Chart()) &&
                 exchangeA.Read(u"puls").ends_with(u"!ok") && exchangeB.Read(u"puls").ends_with(u"!ok");
        },
        10s));
    const RECT button = RectOf(buyLot);
    const POINT pressAt{(button.left + button.right) / 2 + kShift / 2, (button.top + button.bottom) / 2};

    // A click on B's strip, then the press on the panel.
    const RECT frameB = RectOf(b.window());
    testing_support::PressAt({frameB.right - kShift / 2, 300});
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == b.window(); }, 5s));
    std::this_thread::sleep_for(c.after);  // the trader's own pace: what the case is about
    PressNow(pressAt);

    EXPECT_TRUE(WaitUntil([&] { return OrdersOpenedIn(b) == 1; }, 5s)) << "B opened " << OrdersOpenedIn(b);
    EXPECT_FALSE(WaitUntil([&] { return OrdersOpenedIn(a) > 0; }, 300ms)) << "A opened " << OrdersOpenedIn(a);

    // The panel moved onto B's chart once the press was over, and stays with B.
    ASSERT_TRUE(WaitUntil([&] { return DockedOn(panel.Window(), b); }, 5s));
    EXPECT_EQ(exchangeB.Read(u"grafik"), Decimal(b.Chart()));
    PressNow(pressAt);
    EXPECT_TRUE(WaitUntil([&] { return OrdersOpenedIn(b) == 2; }, 5s)) << "B opened " << OrdersOpenedIn(b);
    EXPECT_EQ(OrdersOpenedIn(a), 0);
  }
}

}  // namespace
