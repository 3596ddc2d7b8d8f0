// The real panel beside an expert whose heartbeat and answers the test itself
// publishes, pressed and pointed at with real mouse input.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "tests/support/heartbeat_win32.h"
#include "tests/support/raw_registry_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/stand_in_terminal_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"
#include "toolkit/win32/glass_button_view_win32.h"
#include "ui/press_signs.h"

namespace {

using namespace std::chrono_literals;
using testing_support::PumpUntil;
using testing_support::TextOf;

using testing_support::Heartbeat;

toolkit::Color FaceOf(HWND button) { return testing_support::GlassFaceOf(button); }

toolkit::Color SignFace(toolkit::Color design, ui::PressSign sign) {
  toolkit::GlassColors colors;
  colors.face = design;
  return ui::SignColors(colors, sign).face;
}

// Presses closer together than the double-click time would make a double
// click, which is not what these tests are about.
void Press(HWND control) {
  static auto last = std::chrono::steady_clock::now() - 1h;
  std::this_thread::sleep_until(last + std::chrono::milliseconds(GetDoubleClickTime() + 100));
  testing_support::PressAt(testing_support::CenterOf(control));
  last = std::chrono::steady_clock::now();
}

void MoveMouseTo(HWND control) { testing_support::MoveMouseTo(testing_support::CenterOf(control)); }

// Moves the pointer off the panel, so that the next pointing shows its tip anew.
void MoveMouseAway() {
  testing_support::MoveMouseTo({GetSystemMetrics(SM_CXSCREEN) - 12, GetSystemMetrics(SM_CYSCREEN) - 12});
}

// The text of the panel's tooltip while one shows, else empty.
std::wstring ShownTooltip(HANDLE panelProcess) {
  const DWORD process = GetProcessId(panelProcess);
  for (HWND tip = FindWindowExW(nullptr, nullptr, L"tooltips_class32", nullptr); tip;
       tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(tip, &owner);
    if (owner == process && IsWindowVisible(tip)) return TextOf(tip);
  }
  return {};
}

// Points at `control` until the panel's tooltip shows something `matches`.
template <typename Matches>
bool TooltipShows(HANDLE panelProcess, HWND control, Matches matches) {
  MoveMouseAway();
  PumpUntil([] { return false; }, 100ms);
  return PumpUntil(
      [&] {
        MoveMouseTo(control);
        return matches(ShownTooltip(panelProcess));
      },
      5s);
}

class PanelHeartbeat : public testing::Test {
 protected:
  PanelHeartbeat() : key_(L"PanelHeartbeat" + std::to_wstring(GetCurrentProcessId())), terminal_(key_, 420, 300) {}

  void SetUp() override {
    ASSERT_TRUE(panel_.Window());
    beat_.Beat(L"ok");
    // The panel has taken the terminal's key once the title shows its profit.
    terminal_.Publish(L"profit", L"heartbeat");
    ASSERT_TRUE(PumpUntil([&] {
      if (GetForegroundWindow() != terminal_.Window()) SetForegroundWindow(terminal_.Window());
      return TextOf(panel_.Window()).find(L"heartbeat") != std::wstring::npos;
    }));
  }

  std::optional<std::u16string> Value(const wchar_t* name) const { return testing_support::ReadRawText(key_, name); }
  void Forget(const wchar_t* name) const { RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name); }
  HWND Button(int left, int top) const { return panel_.ControlAt(left, top); }

  std::wstring key_;
  testing_support::StandInTerminal terminal_;
  testing_support::RunningPanel panel_;
  Heartbeat beat_{key_};
};

TEST_F(PanelHeartbeat, ASilentExpertTakesNoPressAndThePanelSaysWhyUntilItBeatsAgain) {
  const HWND buyLot = Button(40, 0), sellClose = Button(136, 31);
  ASSERT_TRUE(buyLot && sellClose);
  const toolkit::Color buyFace = FaceOf(buyLot);
  const std::wstring title = TextOf(panel_.Window());
  const std::wstring caption = TextOf(buyLot);

  beat_.Stop();
  ASSERT_TRUE(PumpUntil([&] { return FaceOf(buyLot) == SignFace(buyFace, ui::PressSign::Blocked); }))
      << FaceOf(buyLot) << " " << buyFace << " " << testing::PrintToString(Value(L"puls").value_or(u"-")) << " "
      << GetTickCount();
  EXPECT_EQ(TextOf(buyLot), caption);
  EXPECT_EQ(TextOf(panel_.Window()), title);

  Press(buyLot);
  Press(sellClose);
  PumpUntil([] { return false; }, 500ms);
  EXPECT_FALSE(Value(L"prikaz"));
  EXPECT_FALSE(Value(L"lock"));
  EXPECT_TRUE(TooltipShows(panel_.Process(), buyLot, [](const std::wstring& tip) {
    return tip.starts_with(L"Эксперт молчит ") && tip.ends_with(L"\r\nНажатие ничего не отправит.");
  }));

  beat_.Beat(L"AutoTrading off");
  EXPECT_TRUE(TooltipShows(panel_.Process(), sellClose, [](const std::wstring& tip) {
    return tip == L"Эксперт не готов торговать: AutoTrading off\r\nНажатие ничего не отправит.";
  }));
  Press(buyLot);
  PumpUntil([] { return false; }, 300ms);
  EXPECT_FALSE(Value(L"prikaz"));

  beat_.Beat(L"ok");
  ASSERT_TRUE(PumpUntil([&] { return FaceOf(buyLot) == buyFace; }));
  Press(buyLot);
  EXPECT_TRUE(PumpUntil([&] {
    return Value(L"prikaz") ==
           u"b!" + std::u16string(caption.begin(), caption.end()) + u"!sn!bf!f!-35!-100$tpc$!999!stop!";
  })) << testing::PrintToString(Value(L"prikaz").value_or(u"(none)"));
}

TEST_F(PanelHeartbeat, APressWhileTheExpertHasNotTakenTheLastCommandWaitsForItAndGoesOnce) {
  const HWND buyLot = Button(8, 0), sellLot = Button(40, 31);
  ASSERT_TRUE(buyLot && sellLot);
  const toolkit::Color buyFace = FaceOf(buyLot), sellFace = FaceOf(sellLot);

  Press(buyLot);
  ASSERT_TRUE(PumpUntil([&] { return Value(L"prikaz").has_value(); }));
  const std::optional<std::u16string> first = Value(L"prikaz");
  // Not taken: the button says so well before the heartbeat could age.
  EXPECT_TRUE(PumpUntil([&] { return FaceOf(buyLot) == SignFace(buyFace, ui::PressSign::Waiting); }));

  Press(sellLot);
  ASSERT_TRUE(PumpUntil([&] { return FaceOf(sellLot) == SignFace(sellFace, ui::PressSign::Waiting); }));
  EXPECT_TRUE(TooltipShows(panel_.Process(), sellLot, [](const std::wstring& tip) {
    return tip == L"Нажатие ждёт: эксперт ещё не взял прежний приказ";
  }));
  EXPECT_EQ(Value(L"prikaz"), first);

  Forget(L"prikaz");  // the expert takes the first
  ASSERT_TRUE(PumpUntil([&] { return Value(L"prikaz").value_or(u"").starts_with(u"s!"); }))
      << testing::PrintToString(Value(L"prikaz").value_or(u"(none)"));
  Forget(L"prikaz");
  EXPECT_TRUE(PumpUntil([&] { return FaceOf(sellLot) == sellFace && FaceOf(buyLot) == buyFace; }));
  PumpUntil([] { return false; }, 300ms);
  EXPECT_FALSE(Value(L"prikaz"));  // each press written once
}

TEST_F(PanelHeartbeat, TwoPressesOnTwoButtonsShowEachItsOwnAnswer) {
  const HWND buyLot = Button(8, 0), sellLot = Button(40, 31);
  ASSERT_TRUE(buyLot && sellLot);
  const toolkit::Color buyFace = FaceOf(buyLot), sellFace = FaceOf(sellLot);

  // The expert takes each command as it comes and answers both later, in
  // order, numbered from its start.
  Press(buyLot);
  ASSERT_TRUE(PumpUntil([&] { return Value(L"prikaz").has_value(); }));
  Forget(L"prikaz");
  Press(sellLot);
  ASSERT_TRUE(PumpUntil([&] { return Value(L"prikaz").value_or(u"").starts_with(u"s!"); }));
  Forget(L"prikaz");

  terminal_.Publish(L"otvet", L"ok!buy #101!1");
  ASSERT_TRUE(PumpUntil([&] { return FaceOf(buyLot) == SignFace(buyFace, ui::PressSign::Ok); }))
      << FaceOf(buyLot) << " " << testing::PrintToString(Value(L"puls").value_or(u"-")) << " " << GetTickCount();
  EXPECT_NE(FaceOf(sellLot), SignFace(sellFace, ui::PressSign::Ok));
  terminal_.Publish(L"otvet", L"err!not enough money!2");
  ASSERT_TRUE(PumpUntil([&] { return FaceOf(sellLot) == SignFace(sellFace, ui::PressSign::Err); }));
  EXPECT_NE(SignFace(sellFace, ui::PressSign::Err), SignFace(buyFace, ui::PressSign::Ok));
  EXPECT_TRUE(TooltipShows(panel_.Process(), buyLot, [](const std::wstring& tip) { return tip == L"ok!buy #101"; }));
  EXPECT_TRUE(
      TooltipShows(panel_.Process(), sellLot, [](const std::wstring& tip) { return tip == L"err!not enough money"; }));
  EXPECT_TRUE(PumpUntil([&] { return FaceOf(buyLot) == buyFace && FaceOf(sellLot) == sellFace; }));  // briefly
}

}  // namespace
