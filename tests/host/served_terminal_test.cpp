// Which terminal the panel serves: it names the chart it sits on to the
// experts under the terminal key, and a press that activates it serves the
// terminal the user was looking at, even before a tick saw that one.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/started_form.h"
#include "tracking/served_chart.h"
#include "tracking/tracking_tick.h"
#include "ui/form1.h"

namespace {

using tracking::WindowHandle;
using tracking::ZOrder;

std::u16string Decimal(WindowHandle window) {
  const std::string text = std::to_string(window);
  return std::u16string(text.begin(), text.end());
}

// The panel beside two terminals whose charts lie apart, and a program that
// is no terminal.
struct TwoTerminalDesktop {
  explicit TwoTerminalDesktop(std::u16string titleOfB = u"22222: Server-B - EURUSD,H1") : titleB(std::move(titleOfB)) {}

  std::u16string titleB;
  WindowHandle panel = 0, terminalA = 0, chartA = 0, terminalB = 0, chartB = 0, other = 0;
  testing_support::StartedForm started{[this](testing_support::FakePlatform& fake, TForm1& form) {
    panel = fake.windows.AddWindow({u"OrderPanelForm", u"", {0, 0, 181, 86}, {}});
    terminalA = AddTerminal(fake.windows, u"11111: Server-A - EURUSD,H1", {150, 180, 850, 650}, chartA);
    terminalB = AddTerminal(fake.windows, titleB, {450, 380, 1150, 850}, chartB);
    other = fake.windows.AddWindow({u"Notepad", u"Untitled", {}, {}});
    form.SetHandle(panel);
  }};
  testing_support::FakePlatform& fake = started.fake;
  TForm1& form = started.form;

  void Tick(WindowHandle front) {
    fake.windows.foreground = front;
    form.Timer1Timer();
  }
  // A press on the panel while `front` is in front: the panel is activated
  // and in front from then on.
  void PressActivate(WindowHandle front) {
    fake.windows.foreground = panel;
    form.FormPressActivate(front);
  }

 private:
  static WindowHandle AddTerminal(testing_support::FakeWindowSystem& windows, std::u16string title,
                                  tracking::Rect chartRect, WindowHandle& chart) {
    const WindowHandle main =
        windows.AddWindow({std::u16string(tracking::kTerminalClass), std::move(title), {0, 0, 1200, 900}, {}});
    WindowHandle seventh = 0;
    for (int i = 1; i <= 7; ++i) seventh = windows.AddWindow({u"child", u"", {}, {}, main});
    const WindowHandle client = windows.AddWindow({u"MDIClient", u"", {}, {}, seventh});
    chart = windows.AddWindow({u"chart", u"", chartRect, {}, client});
    return main;
  }
};

TEST(PanelNamesItsChart, IsTheChartsHandleInDecimalAsA32BitNumber) {
  EXPECT_EQ(tracking::ChartNumber(0), u"0");
  EXPECT_EQ(tracking::ChartNumber(0x1A2B3C), u"1715004");
  EXPECT_EQ(tracking::ChartNumber(0xFFFFFFFFu), u"4294967295");
  // A handle that a 64-bit program sees sign-extended reads as the expert's.
  EXPECT_EQ(tracking::ChartNumber(static_cast<WindowHandle>(0xFFFFFFFF80001234ull)), u"2147488308");
}

TEST(PanelNamesItsChart, IsNamedUnderTheKeyWhenTheTerminalOrItsChartChanges) {
  TwoTerminalDesktop d(u"11111: Server-B - EURUSD,H1");  // one account at two servers: one key
  d.Tick(d.terminalA);
  EXPECT_EQ(d.fake.store.Get(u"11111", u"grafik"), Decimal(d.chartA));
  const int writes = d.fake.store.writes;
  d.Tick(d.terminalA);
  d.Tick(d.other);
  d.Tick(d.terminalA);
  EXPECT_EQ(d.fake.store.writes, writes) << "the same chart again is not written again";

  d.Tick(d.terminalB);
  EXPECT_EQ(d.fake.store.Get(u"11111", u"grafik"), Decimal(d.chartB));
  d.fake.windows.Get(d.terminalA).children.resize(3);  // A's chart gone: the panel serves no chart there
  d.Tick(d.terminalA);
  EXPECT_EQ(d.fake.store.Get(u"11111", u"grafik"), u"0");
}

TEST(PressActivation, ServesTheTerminalThatWasInFrontBeforeAnyTickSawIt) {
  TwoTerminalDesktop d;
  d.Tick(d.terminalA);
  ASSERT_EQ(d.form.TerminalKey, u"11111");
  d.fake.store.values[{u"22222", u"profil2"}] = u"5!6!7!8!9!10!";
  d.fake.windows.zOrderCalls.clear();

  d.PressActivate(d.terminalB);  // B came to the front less than a tick ago
  EXPECT_EQ(d.form.TerminalKey, u"22222");
  EXPECT_EQ(d.form.ChartWindow, d.chartB);
  EXPECT_EQ(d.fake.store.Get(u"22222", u"grafik"), Decimal(d.chartB));
  EXPECT_EQ(d.fake.windows.zOrderCalls, (std::vector<std::pair<WindowHandle, ZOrder>>{{d.panel, ZOrder::Topmost}}));
  EXPECT_EQ(d.form.Edit1.Text(), u"5") << "B's profile";

  d.form.AdvGlassButton6Click();
  EXPECT_FALSE(d.fake.store.Get(u"22222", u"prikaz").empty()) << "the press trades in B";
  EXPECT_TRUE(d.fake.store.Get(u"11111", u"prikaz").empty());
}

TEST(PressActivation, DocksOnTheNewChartOnceThePressIsOverUnlessThePanelWasDragged) {
  struct Case {
    const char* what;
    bool dragged;
    int left, top;  // after the press
  };
  const Case cases[] = {
      {"left where it stood during the press, then docked on B's chart", false, 450, 380},
      {"dragged by its title bar: it stays where it was put", true, 700, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoTerminalDesktop d;
    d.Tick(d.terminalA);
    ASSERT_EQ(d.form.Left(), 150);
    d.fake.windows.buttonHeld = true;
    d.PressActivate(d.terminalB);
    d.form.Timer1Timer();
    EXPECT_EQ(d.form.Left(), 150) << "a panel moved under the pointer would lose the press";
    if (c.dragged) {
      d.form.SetLeft(700);
      d.form.SetTop(20);
    }
    d.fake.windows.buttonHeld = false;
    d.form.Timer1Timer();
    EXPECT_EQ(d.form.Left(), c.left);
    EXPECT_EQ(d.form.Top(), c.top);
    d.form.SetLeft(300);  // dragged later: no docking left over
    d.form.Timer1Timer();
    EXPECT_EQ(d.form.Left(), 300);
  }
}

TEST(PressActivation, AnythingButATerminalBehindThePressChangesNothing) {
  TwoTerminalDesktop d;
  d.Tick(d.terminalA);
  for (const WindowHandle previous : {d.other, WindowHandle{0}, d.panel, d.chartB}) {
    d.fake.windows.zOrderCalls.clear();
    const int writes = d.fake.store.writes;
    d.PressActivate(previous);
    d.form.Timer1Timer();
    EXPECT_EQ(d.form.TerminalKey, u"11111");
    EXPECT_EQ(d.form.ChartWindow, d.chartA);
    EXPECT_EQ(d.form.Left(), 150);
    EXPECT_TRUE(d.fake.windows.zOrderCalls.empty()) << "the panel in front stays where it is in the z-order";
    EXPECT_EQ(d.fake.store.writes, writes);
  }
}

}  // namespace
