// The real panel pressed with the real mouse beside terminal-sim.exe whose
// trade server takes its time, requotes, or whose expert stands still: every
// press trades once, in press order, or is refused in its own lifetime, and
// the button says why; a command that waited through a held-up terminal is
// never carried out.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/registry_store_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/terminal_sim_win32.h"
#include "tests/support/user_values_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"

namespace {

using testing_support::ShownTooltipOf;

using namespace std::chrono_literals;
using testing_support::AccountOf;
using testing_support::Exchange;
using testing_support::GlassFaceOf;
using testing_support::PumpUntil;
using testing_support::RunningPanel;
using testing_support::Simulator;
using testing_support::TextOf;
using testing_support::WaitUntil;

// The faces of a pressed button (ui/press_signs.cpp).
constexpr toolkit::Color kErrAmber = 0x00B4FF;
constexpr toolkit::Color kWaitingBlue = 0xC86E46;

// Four lots of their own, so that every lot button of a row opens another.
constexpr char16_t kProfile[] = u"0.1!0.2!0.3!0.4!35!100!";

// The simulator's Experts log, line by line.
std::vector<std::wstring> LogOf(const Simulator& terminal) {
  HWND child = GetWindow(terminal.window(), GW_CHILD);
  for (int i = 1; i < 5 && child; ++i) child = GetWindow(child, GW_HWNDNEXT);
  const HWND log = child ? GetWindow(child, GW_CHILD) : nullptr;
  std::vector<std::wstring> lines;
  const LRESULT count = SendMessageW(log, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring line(SendMessageW(log, LB_GETTEXTLEN, i, 0) + 1, L'\0');
    line.resize(std::max<LRESULT>(SendMessageW(log, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data())), 0));
    lines.push_back(std::move(line));
  }
  return lines;
}

int LinesWith(const Simulator& terminal, std::wstring_view part) {
  const std::vector<std::wstring> lines = LogOf(terminal);
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::wstring& l) { return l.find(part) != l.npos; }));
}

// The log's last lines, to tell what happened when a case fails.
std::string LastLinesOf(const Simulator& terminal) {
  const std::vector<std::wstring> lines = LogOf(terminal);
  std::string text;
  for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
    text += "\n  " + std::string(lines[i].begin(), lines[i].end());
  return text;
}

int OrdersOpenedIn(const Simulator& terminal) { return LinesWith(terminal, L": ok!opened #"); }

// `r_ord`'s orders as side and lot, by ticket, that is in the order opened.
std::vector<std::u16string> OrdersByTicket(std::u16string_view rOrd) {
  std::vector<std::u16string> fields;
  for (std::size_t from = 0;;) {
    const std::size_t bang = rOrd.find(u'!', from);
    fields.emplace_back(rOrd.substr(from, bang - from));
    if (bang == rOrd.npos) break;
    from = bang + 1;
  }
  std::vector<std::pair<std::u16string, std::u16string>> orders;  // ticket, side and lot
  for (std::size_t i = 1; i + 3 < fields.size(); i += 4)
    orders.emplace_back(fields[i], fields[i + 1] + u" " + fields[i + 2]);
  std::sort(orders.begin(), orders.end());
  std::vector<std::u16string> shown;
  for (auto& order : orders) shown.push_back(std::move(order.second));
  return shown;
}

// The hint a button shows as the pointer rests on it, once it holds `part`;
// what it showed last otherwise.
std::wstring HintOf(const RunningPanel& panel, HWND button, std::wstring_view part) {
  const RECT rect = [&] {
    RECT r;
    GetWindowRect(button, &r);
    return r;
  }();
  // Away first, then onto the button, as a hand moves the mouse.
  testing_support::PointerTo({rect.left - 4, rect.bottom + 40});
  WaitUntil([&] { return !ShownTooltipOf(panel.Process()); }, 3s);
  const POINT on{rect.left + 3, rect.top + 3};
  testing_support::PointerTo(on);
  std::wstring text;
  WaitUntil(
      [&] {
        // Under Wine on X a move of a moment ago can come back late and put
        // the pointer where it was: it is brought back onto the button.
        POINT at{};
        if (GetCursorPos(&at) && (at.x != on.x || at.y != on.y)) testing_support::PointerTo(on);
        const HWND tooltip = ShownTooltipOf(panel.Process());
        text = tooltip ? TextOf(tooltip) : L"";
        return text.find(part) != text.npos;
      },
      5s);
  return text;
}

POINT CenterOf(HWND window) { return testing_support::CenterOf(window); }

// A press and release of the left button at a point, with no pause: the
// events carry the point themselves.
void PressNow(POINT screen) {
  INPUT press[2] = {testing_support::MouseAt(screen, MOUSEEVENTF_LEFTDOWN),
                    testing_support::MouseAt(screen, MOUSEEVENTF_LEFTUP)};
  SendInput(2, press, sizeof press[0]);
}

// A terminal with the lot profile, the panel docked on its chart and the
// expert ready; the order lifetime the trader set (`v9`), unless empty.
class SlowServer : public testing::Test {
 protected:
  void Start(int tag, const std::wstring& options, std::u16string_view lifetime = u"") {
    account_ = AccountOf(tag);
    exchange_.emplace(account_);
    exchange_->Write(u"profil2", kProfile);
    if (!lifetime.empty()) {
      // Stored as a panel stores its settings as it closes, then changed.
      { const RunningPanel once; }
      core::RegistryStore().WriteIniReg(u"nastr", u"v9", lifetime);
    }
    terminal_.emplace(Simulator::OfAccount(account_, L"--x 200 --y 150 --width 620 --height 500 " + options));
    ASSERT_TRUE(terminal_->window());
    panel_.emplace();
    ASSERT_TRUE(panel_->Window());
    ASSERT_TRUE(PumpUntil(
        [&] {
          if (GetForegroundWindow() != terminal_->window()) SetForegroundWindow(terminal_->window());
          RECT frame, chart;
          GetWindowRect(panel_->Window(), &frame);
          GetWindowRect(terminal_->Chart(), &chart);
          return frame.left == chart.left && frame.top == chart.top &&
                 (GetWindowLongPtrW(panel_->Window(), GWL_EXSTYLE) & WS_EX_TOPMOST) && TextOf(Lot(0, 3)) == L"0.4" &&
                 exchange_->Read(u"r_ord") == u"0" && exchange_->Read(u"puls").ends_with(u"!ok");
        },
        10s))
        << "the panel never sat on the terminal's chart";
  }

  // The lot button `n` of the buy row (0) or the sell row (1).
  HWND Lot(int row, int n) const { return panel_->ControlAt(8 + 32 * n, 31 * row); }

  // Set aside before the settings are written, so that the panel's own
  // setting-aside (nested) keeps them for it.
  testing_support::PanelValuesSetAside values_;
  std::wstring account_;
  std::optional<Exchange> exchange_;
  std::optional<Simulator> terminal_;
  std::optional<RunningPanel> panel_;
};

TEST_F(SlowServer, PressesAMomentApartWhileTheServerTakesItsTimeMakeOneOrderEachInPressOrder) {
  struct Case {
    const char* what;
    const wchar_t* options;
  };
  const Case cases[] = {
      {"every request 400 ms", L"--server-ms 400"},
      {"every request 100 to 700 ms", L"--server-ms 100-700"},
  };
  int tag = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel_.reset();
    terminal_.reset();
    exchange_.reset();
    Start(tag++, c.options);
    if (HasFatalFailure()) return;
    // The four buy lots, then the first sell lot: each press an order of its own.
    std::vector<POINT> presses;
    for (int n = 0; n < 4; ++n) presses.push_back(CenterOf(Lot(0, n)));
    presses.push_back(CenterOf(Lot(1, 0)));
    testing_support::PointerTo(presses.front());
    for (const POINT& at : presses) {
      PressNow(at);
      Sleep(100);  // the trader's pace: what the case is about
    }
    const std::vector<std::u16string> inPressOrder = {u"buy 0.1", u"buy 0.2", u"buy 0.3", u"buy 0.4", u"sell 0.1"};
    EXPECT_TRUE(WaitUntil([&] { return OrdersOpenedIn(*terminal_) == 5; }, 30s))
        << OrdersOpenedIn(*terminal_) << " opened";
    EXPECT_TRUE(WaitUntil([&] { return OrdersByTicket(exchange_->Read(u"r_ord")) == inPressOrder; }))
        << "r_ord " << std::string(exchange_->Read(u"r_ord").begin(), exchange_->Read(u"r_ord").end());
    // Nothing written twice: no sixth order follows.
    EXPECT_FALSE(WaitUntil([&] { return OrdersOpenedIn(*terminal_) > 5; }, 2s));
    EXPECT_EQ(exchange_->Read(u"prikaz"), u"");
  }
}

TEST_F(SlowServer, RequotesBeyondTheLifetimeOpenNothingAndEveryPressIsRefusedInItsOwnLifetime) {
  // Every request is requoted for far longer than the 2 s lifetime.
  Start(10, L"--requotes 100000", u"2");
  if (HasFatalFailure()) return;
  const HWND first = Lot(0, 0), second = Lot(0, 1), third = Lot(1, 0);
  testing_support::PointerTo(CenterOf(first));
  PressNow(CenterOf(first));
  // More presses while the first one is being retried: each is taken at
  // once and lives its own 2 s, then is dropped or runs out.
  Sleep(500);
  PressNow(CenterOf(second));
  Sleep(600);
  PressNow(CenterOf(third));

  // Each button turns amber with its own refusal.
  bool refused[3] = {};
  const HWND buttons[3] = {first, second, third};
  EXPECT_TRUE(PumpUntil(
      [&] {
        for (int i = 0; i < 3; ++i) refused[i] = refused[i] || GlassFaceOf(buttons[i]) == kErrAmber;
        return refused[0] && refused[1] && refused[2];
      },
      20s))
      << "refused: " << refused[0] << refused[1] << refused[2] << LastLinesOf(*terminal_);
  EXPECT_TRUE(WaitUntil([&] { return LinesWith(*terminal_, L": err!") == 3; }))
      << LinesWith(*terminal_, L": err!") << " refused in the log";
  for (HWND button : buttons) {
    SCOPED_TRACE(testing::Message() << "button " << TextOf(button));
    // Run out while being retried, or dropped before its turn came.
    const std::wstring hint = HintOf(*panel_, button, L"lifetime of 2 s");
    EXPECT_NE(hint.find(L"lifetime of 2 s"), hint.npos) << "hint: " << std::string(hint.begin(), hint.end());
  }
  EXPECT_EQ(OrdersOpenedIn(*terminal_), 0);
  EXPECT_EQ(exchange_->Read(u"r_ord"), u"0");
  EXPECT_EQ(exchange_->Read(u"lock"), u"0!0!0");
}

TEST_F(SlowServer, ACommandThatWaitedThroughAHeldUpTerminalIsNeverCarriedOut) {
  Start(20, L"");
  if (HasFatalFailure()) return;
  const HWND lot = Lot(0, 0);
  const POINT at = CenterOf(lot);
  testing_support::PointerTo(at);
  const int pausedBefore = LinesWith(*terminal_, L"expert paused");
  ASSERT_TRUE(testing_support::ChooseFromExpertMenu(*terminal_));
  ASSERT_TRUE(WaitUntil([&] { return LinesWith(*terminal_, L"expert paused") > pausedBefore; }));
  // At once, while the expert's last heartbeat is still fresh: the panel
  // writes the command, and no one takes it.
  PressNow(at);
  ASSERT_TRUE(WaitUntil([&] { return !exchange_->Read(u"prikaz").empty(); }, 3s)) << "the press was not written";
  EXPECT_TRUE(PumpUntil([&] { return GlassFaceOf(lot) == kWaitingBlue; })) << "the button never showed it waiting";
  // The terminal stands still for 3 s: what the case is about.
  PumpUntil([] { return false; }, 3s);

  ASSERT_TRUE(testing_support::ChooseFromExpertMenu(*terminal_));
  EXPECT_TRUE(WaitUntil([&] {
    return LinesWith(*terminal_, L"discarded a command that waited while the terminal") == 1;
  })) << "never discarded";
  EXPECT_EQ(exchange_->Read(u"prikaz"), u"");
  EXPECT_FALSE(WaitUntil([&] { return OrdersOpenedIn(*terminal_) > 0; }, 2s)) << "carried out late";
  EXPECT_EQ(exchange_->Read(u"r_ord"), u"0");
  const std::wstring hint = HintOf(*panel_, lot, L"discarded");
  EXPECT_NE(hint.find(L"discarded"), hint.npos) << "hint: " << std::string(hint.begin(), hint.end());
}

}  // namespace
