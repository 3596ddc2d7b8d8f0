// The real panel driven as a user drives it: mouse presses, double clicks and
// bursts on the glass buttons, typing into the edits, the context menus, and
// every way of closing the window. What counts is what the user and the
// expert see: the registry and the captions.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/raw_registry_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/stand_in_terminal_win32.h"
#include "tests/support/user_values_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"

namespace {

using namespace std::chrono_literals;
using testing_support::BringToFront;
using testing_support::Keystroke;
using testing_support::LeftClick;
using testing_support::PumpUntil;
using testing_support::ReadRawText;
using testing_support::RunningPanel;
using testing_support::TextOf;
using testing_support::WaitUntil;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A control of a group box on the panel: the group by its design place, then
// the control by its place within the group.
HWND InGroup(const RunningPanel& panel, POINT group, POINT control) {
  return testing_support::ChildAt(panel.ControlAt(group.x, group.y), control.x, control.y);
}

constexpr POINT kLotGroup{8, 64}, kOrderGroup{79, 64};

// Where the user can reach it with the mouse: a panel started by a program
// without a window of its own may come up off the screen, or at the corner
// where windows of tests running alongside come up.
void PlaceForTheUser(const RunningPanel& panel) {
  SetWindowPos(panel.Window(), nullptr, 640, 360, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool Ended(const RunningPanel& panel) { return WaitForSingleObject(panel.Process(), 5000) == WAIT_OBJECT_0; }

bool Checked(HWND box) {
  DWORD_PTR state = 0;
  SendMessageTimeoutW(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  return state == BST_CHECKED;
}

// The context menu of `target` opened with a real right click, its
// `index`-th item chosen with the arrow keys and Enter.
void ChooseWithRealInput(const RunningPanel& panel, HWND target, int index) {
  testing_support::RightClick(target);
  ASSERT_TRUE(WaitUntil([&] { return testing_support::MenuShownBy(GetProcessId(panel.Process())); }, 5s))
      << "no menu opened";
  for (int i = 0; i <= index; ++i) Keystroke(VK_DOWN);
  Keystroke(VK_RETURN);
}

// The point of the title bar where the window itself says its close box is.
POINT CloseBoxOf(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  const int y = frame.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = frame.right - 1; x > frame.left; --x) {
    DWORD_PTR hit = 0;
    SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
    if (hit == HTCLOSE) return {x, y};
  }
  return {-1, -1};
}

TEST(UserActions, EveryWayOfClosingTheWindowStoresTheSettings) {
  struct Way {
    const char* name;
    void (*close)(HWND window);
  };
  const Way ways[] = {
      {"close box", [](HWND window) { testing_support::PressAt(CloseBoxOf(window)); }},
      {"window menu",
       [](HWND) {
         Keystroke(VK_SPACE, {VK_MENU});
         Keystroke('C');
       }},
      {"Alt+F4", [](HWND) { Keystroke(VK_F4, {VK_MENU}); }},
      {"WM_CLOSE", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    testing_support::PanelValuesSetAside aside;  // each run starts as the first
    RunningPanel panel;
    ASSERT_TRUE(panel.Window());
    PlaceForTheUser(panel);
    ASSERT_TRUE(BringToFront(panel.Window()));
    EXPECT_EQ(testing_support::ValueCount(L"nastr"), 0u);
    way.close(panel.Window());
    ASSERT_TRUE(Ended(panel)) << "the panel did not close";
    EXPECT_EQ(testing_support::ValueCount(L"nastr"), 15u);
    EXPECT_EQ(ReadRawText(L"nastr", L"v9"), u"999");
    EXPECT_EQ(ReadRawText(L"nastr", L"Ch3"), u"1");
    EXPECT_EQ(ReadRawText(L"nastr", L"Ch1"), u"0");
  }
}

TEST(UserActions, ATickedBoxAndTypedLotsAndLifetimeSurviveTheWindowMenusCloseAndTheNextClickSendsThem) {
  testing_support::PanelValuesSetAside aside;  // over both runs
  {
    RunningPanel panel;
    ASSERT_TRUE(panel.Window());
    PlaceForTheUser(panel);
    ASSERT_TRUE(BringToFront(panel.Window()));
    // "настройки" of the form's menu opens the full layout.
    ChooseWithRealInput(panel, panel.ControlAt(8, 26), 0);
    ASSERT_TRUE(WaitUntil([&] { return testing_support::ClientSizeOf(panel.Window()).cy == 303; }, 5s));

    const HWND bestPrice = InGroup(panel, kOrderGroup, {8, 16});
    ASSERT_FALSE(Checked(bestPrice));
    LeftClick(bestPrice);
    EXPECT_TRUE(WaitUntil([&] { return Checked(bestPrice); }, 5s));

    const HWND lifetime = InGroup(panel, kOrderGroup, {8, 80});
    LeftClick(lifetime);
    Keystroke(VK_END);
    for (int i = 0; i < 3; ++i) Keystroke(VK_BACK);
    testing_support::TypeNumber(L"120");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(lifetime) == L"120"; }, 5s));

    // Lot 1: a letter typed in vanishes; the lot buttons of both rows follow.
    const HWND lot1 = InGroup(panel, kLotGroup, {8, 16});
    LeftClick(lot1);
    Keystroke(VK_END);
    for (int i = 0; i < 3; ++i) Keystroke(VK_BACK);
    testing_support::TypeNumber(L"0.5");
    Keystroke('X');
    EXPECT_TRUE(WaitUntil([&] { return TextOf(lot1) == L"0.5"; }, 5s));
    EXPECT_TRUE(WaitUntil(
        [&] { return TextOf(panel.ControlAt(8, 0)) == L"0.5" && TextOf(panel.ControlAt(8, 31)) == L"0.5"; }, 5s));

    Keystroke(VK_SPACE, {VK_MENU});  // the window menu, and its Close
    Keystroke('C');
    ASSERT_TRUE(Ended(panel));
  }
  EXPECT_EQ(ReadRawText(L"nastr", L"Ch1"), u"1");
  EXPECT_EQ(ReadRawText(L"nastr", L"v9"), u"120");
  EXPECT_EQ(ReadRawText(L"nastr", L"v1"), u"0.5");

  RunningPanel again;
  ASSERT_TRUE(again.Window());
  PlaceForTheUser(again);
  EXPECT_TRUE(Checked(InGroup(again, kOrderGroup, {8, 16})));
  EXPECT_EQ(TextOf(InGroup(again, kOrderGroup, {8, 80})), L"120");
  const HWND buyFirstLot = again.ControlAt(8, 0);
  EXPECT_EQ(TextOf(buyFirstLot), L"0.5");
  ASSERT_TRUE(BringToFront(again.Window()));
  LeftClick(buyFirstLot);  // before any terminal: directly under HKEY_CURRENT_USER
  EXPECT_TRUE(WaitUntil([] { return ReadRawText(L"", L"prikaz") == u"b!0.5!sn!bn!f!-35!-100$tpc$!120!stop!"; }, 5s))
      << Narrow(ReadRawText(L"", L"prikaz").value_or(u"(none)"));
}

// Each press is sent once the command of the one before was seen, so that
// the presses come closer than the double-click time: the second of two
// arrives as a double click, the third as a press again.
TEST(UserActions, EveryPressOfADoubleClickOrABurstOnAGlassButtonSendsItsCommand) {
  const std::wstring key = L"UserActions" + std::to_wstring(GetCurrentProcessId());
  RunningPanel panel;
  ASSERT_TRUE(panel.Window());
  PlaceForTheUser(panel);
  testing_support::StandInTerminal terminal(key, 500, 400);
  ASSERT_TRUE(BringToFront(terminal.Window()));
  const auto published = [&] { terminal.Publish(L"lock", L"0.3!0.2!0.1"); };
  published();
  struct Button {
    const char* name;
    POINT place;
    std::wstring amount;  // a close button's caption before a press; empty for a lot button
    std::u16string command;
  };
  const Button buttons[] = {
      {"buy lot 2", {40, 0}, L"", u"b!0.3!sn!bf!f!-35!-100$tpc$!999!stop!"},
      {"sell lot 4", {104, 31}, L"", u"s!2!sn!bf!f!-35!-100$tpc$!999!stop!"},
      {"buy close", {136, 0}, L"0.3", u"b!0.3!sn!bf!cb!35!100!999!stop!"},
      {"sell close", {136, 31}, L"0.2", u"s!0.2!sn!bf!cs!35!100!999!stop!"},
  };
  // The panel has taken the terminal's key once the close buttons show its
  // amounts; the user then works in it.
  ASSERT_TRUE(PumpUntil([&] { return TextOf(panel.ControlAt(136, 0)) == L"0.3"; }, 5s));
  ASSERT_TRUE(BringToFront(panel.Window()));
  for (const Button& button : buttons) {
    for (int presses : {2, 3}) {
      SCOPED_TRACE(testing::Message() << button.name << ", " << presses << " presses");
      const HWND window = panel.ControlAt(button.place.x, button.place.y);
      RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"prikaz");
      published();
      int sent = 0;
      auto last = std::chrono::steady_clock::now() - 1h;
      auto longestGap = std::chrono::steady_clock::duration::zero();
      for (int press = 0; press < presses; ++press) {
        if (!button.amount.empty())  // the expert's amounts are back after each close
          ASSERT_TRUE(WaitUntil([&] { return TextOf(window) == button.amount; }, 5s));
        const auto now = std::chrono::steady_clock::now();
        if (press > 0) longestGap = std::max(longestGap, now - last);
        last = now;
        LeftClick(window);
        if (!WaitUntil([&] { return ReadRawText(key, L"prikaz") == button.command; }, 2s)) {
          ADD_FAILURE() << "press " << press + 1 << " sent "
                        << Narrow(ReadRawText(key, L"prikaz").value_or(u"nothing"));
          break;
        }
        ++sent;
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"prikaz");
        // A close clears the amounts with a "0" of its own, after its command.
        if (!button.amount.empty() && WaitUntil([&] { return ReadRawText(key, L"lock") == u"0"; }, 2s)) published();
      }
      EXPECT_EQ(sent, presses);
      EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count(), GetDoubleClickTime())
          << "the presses came too far apart to make a double click";
      Sleep(GetDoubleClickTime());  // the next button's first press is a press of its own
    }
  }
}

// The orders menu opened with a right click; a second request for it while it
// is open changes nothing of what it shows, and the order chosen is the one
// closed.
TEST(UserActions, TheOrdersMenuOfACloseButtonClosesTheChosenOrderAlsoWhenAskedForAgainWhileOpen) {
  RunningPanel panel;
  ASSERT_TRUE(panel.Window());
  PlaceForTheUser(panel);
  const auto publish = [](const std::wstring& orders) {
    testing_support::WriteRaw(L"", L"r_ord", REG_SZ, orders.c_str(), static_cast<DWORD>((orders.size() + 1) * 2));
  };
  publish(L"2!101!buy!a!b!102!sell!c!d");   // before any terminal: directly under HKEY_CURRENT_USER
  PumpUntil([] { return false; }, 1300ms);  // the once-a-second reader has seen it
  ASSERT_TRUE(BringToFront(panel.Window()));

  const HWND buyClose = panel.ControlAt(136, 0), sellClose = panel.ControlAt(136, 31);
  testing_support::RightClick(buyClose);
  ASSERT_TRUE(WaitUntil([&] { return testing_support::MenuShownBy(GetProcessId(panel.Process())); }, 5s));
  publish(L"2!201!buy!a!b!202!sell!c!d");
  PumpUntil([] { return false; }, 1300ms);
  RECT corner;
  GetWindowRect(sellClose, &corner);
  PostMessageW(sellClose, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(sellClose), MAKELPARAM(corner.left, corner.top));
  PumpUntil([] { return false; }, 300ms);
  Keystroke(VK_DOWN);  // the first entry: the last order of the list the menu was opened with
  Keystroke(VK_RETURN);
  EXPECT_TRUE(
      WaitUntil([] { return ReadRawText(L"", L"prikaz") == u"ct!102!stop!stop!stop!stop!stop!stop!stop!stop"; }, 5s))
      << Narrow(ReadRawText(L"", L"prikaz").value_or(u"(none)"));

  // Opened anew, the menu shows the list read since.
  ChooseWithRealInput(panel, sellClose, 1);
  EXPECT_TRUE(
      WaitUntil([] { return ReadRawText(L"", L"prikaz") == u"ct!201!stop!stop!stop!stop!stop!stop!stop!stop"; }, 5s))
      << Narrow(ReadRawText(L"", L"prikaz").value_or(u"(none)"));
}

}  // namespace
