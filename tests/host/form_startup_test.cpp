/*
 * Tests what the form shows and does right after start-up, and in handlers that need no terminal.
 * This covers window placement and size, the version label, the two layouts, the calendar request,
 * context menus, hints and the status tick. The local StartedForm gives the fake shell a version
 * for the program path and gives the form a window handle before start-up. Ticking also sets
 * TerminalKey and publishes a status under it, so Timer2Timer has values to read.
 */
#include <gtest/gtest.h>

#include "tests/support/started_form.h"
#include "ui/form1.h"

namespace {

// Started with version data, in a window of its own.
struct StartedForm : testing_support::StartedForm {
  // The version and the handle are set in the setup hook, so both exist when the form starts up.
  StartedForm()
      : testing_support::StartedForm([](testing_support::FakePlatform& fake, TForm1& form) {
          fake.shell.versions[fake.shell.programPath] = u"1.2.0.58";
          form.SetHandle(0x42);
        }) {}
};

TEST(FormCreate, StartsTopmostCompactWithTheVersionAndPolicy) {
  StartedForm s;
  ASSERT_FALSE(s.fake.windows.zOrderCalls.empty());
  // Only the first z-order call is checked: it must make this form's handle topmost.
  EXPECT_EQ(s.fake.windows.zOrderCalls.front(),
            std::make_pair(tracking::WindowHandle{0x42}, tracking::ZOrder::Topmost));
  EXPECT_EQ(s.form.ClientWidth(), 175);
  EXPECT_EQ(s.form.ClientHeight(), 58);
  EXPECT_EQ(s.form.Label4.Caption(), u"1.2.0.58");
  EXPECT_EQ(s.form.TpPolicy, u"tpc$");
  EXPECT_EQ(s.form.Caption(), u"1.38553");
  EXPECT_EQ(s.form.DockOffsetX, 0);
  EXPECT_EQ(s.form.DockOffsetY, 0);
}

TEST(FormCreate, NoVersionDataLeavesTheLabelEmpty) {
  // This is the plain StartedForm, so the shell holds no version for the program path.
  const testing_support::StartedForm s;
  EXPECT_EQ(s.form.Label4.Caption(), u"");
}

TEST(Layouts, N1SwitchesBetweenCompactAndFullKeepingThePlace) {
  StartedForm s;
  s.form.SetLeft(300);
  s.form.SetTop(200);
  s.form.N1Click();
  EXPECT_EQ(s.form.ClientWidth(), 279);
  EXPECT_EQ(s.form.ClientHeight(), 303);
  // In the full layout, Panel1 fills the whole client area from the origin.
  EXPECT_EQ(s.form.Panel1.GetBounds(), (toolkit::Bounds{0, 0, 279, 303}));
  s.form.N1Click();
  EXPECT_EQ(s.form.ClientWidth(), 175);
  EXPECT_EQ(s.form.ClientHeight(), 58);
  s.form.SetClientHeight(100);  // any height but the compact one: back to compact
  s.form.N1Click();
  EXPECT_EQ(s.form.ClientHeight(), 58);
  // Left and Top stay the same through all three switches.
  EXPECT_EQ(s.form.Left(), 300);
  EXPECT_EQ(s.form.Top(), 200);
}

TEST(Calendar, ShiftIsHeldAroundTheOpenRequest) {
  StartedForm s;
  s.form.N4Click();
  // The open request must sit between pressing and releasing Shift, in exactly that order.
  EXPECT_EQ(s.fake.shell.calls, (std::vector<std::u16string>{
                                    u"shift down", u"open https://www.forexfactory.com/calendar.php", u"shift up"}));
  EXPECT_TRUE(kCalendarAddress.ends_with(u"/calendar.php"));
}

TEST(ContextMenus, TheFormMenuHasItsFiveItemsAndTheSeparatorLikeItemDoesNothing) {
  StartedForm s;
  ASSERT_EQ(s.form.PopupMenu1.Count(), 5u);
  EXPECT_TRUE(s.form.PopupMenu1.AutoHotkeys());
  EXPECT_FALSE(s.form.PopupMenu2.AutoHotkeys());
  EXPECT_EQ(s.form.N3->Caption, u"--------");
  const auto before = s.fake.store.values;
  // Clicking the dashed item must leave every stored value as it was before.
  s.form.N3->Click();
  EXPECT_EQ(s.fake.store.values, before);
  EXPECT_EQ(s.form.Edit1.EffectiveContextMenu(), &s.form.PopupMenu1);
}

TEST(Hints, ShowOnlyWhereTheControlSwitchesThemOn) {
  StartedForm s;
  EXPECT_TRUE(s.form.CheckBox1.HintShown());
  // The \r inside the hint splits it onto two lines.
  EXPECT_EQ(s.form.CheckBox1.Hint, u"Закрываем ордер только,\rесли цена не ухудшилась");
  EXPECT_FALSE(s.form.RadioButton6.HintShown());
  EXPECT_FALSE(s.form.Panel1.HintShown());
  EXPECT_FALSE(s.form.CheckBox13.HintShown());
}

struct Ticking : StartedForm {
  Ticking() {
    form.TerminalKey = u"12345";
    fake.store.PublishStatus(u"12345");
  }
};

TEST(StatusTick, ShowsThePublishedValues) {
  Ticking t;
  // Writes are zeroed first, which shows that the tick only reads.
  t.fake.store.writes = 0;
  t.form.Timer2Timer();
  EXPECT_EQ(t.form.AdvGlassButton10.Caption(), u"0.3");
  EXPECT_EQ(t.form.AdvGlassButton5.Caption(), u"0.1");
  EXPECT_EQ(t.form.Caption(), u" (10) -12.50");
  EXPECT_EQ(t.form.Panel2.GetColor(), 0x0200C800u);
  EXPECT_EQ(t.form.Panel3.GetColor(), 0x020000FFu);
  EXPECT_EQ(t.fake.store.writes, 0);

  t.form.CheckBox8.SetChecked(false);  // the net amount, on the sell row
  t.form.Timer2Timer();
  // With CheckBox8 off, the close button shows 0 and the sell button shows the third lock field,
  // 0.2.
  EXPECT_EQ(t.form.AdvGlassButton10.Caption(), u"0");
  EXPECT_EQ(t.form.AdvGlassButton5.Caption(), u"0.2");
}

TEST(StatusTick, WithoutATerminalNothingChangesAndNothingIsRead) {
  StartedForm s;
  s.fake.store.values[{u"", u"lock"}] = u"0.3!0.1!0.2";
  s.fake.store.reads = 0;
  for (int i = 0; i < 5; ++i) s.form.Timer2Timer();
  // With no TerminalKey, the tick reads nothing, even though a lock value sits under the empty
  // key, and Panel2 keeps its start-up colour.
  EXPECT_EQ(s.fake.store.reads, 0);
  EXPECT_EQ(s.form.AdvGlassButton10.Caption(), u"0");
  EXPECT_EQ(s.form.Caption(), u"1.38553");
  EXPECT_EQ(s.form.Panel2.GetColor(), 15625246u);
}

TEST(StatusTick, ASteadyStatusChangesNothingOnScreen) {
  Ticking t;
  t.form.Timer2Timer();
  int notices = 0;
  // Observers are attached only after the first tick, so its changes are not counted; any later
  // tick with the same status must not notify.
  for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{
           &t.form, &t.form.AdvGlassButton10, &t.form.AdvGlassButton5, &t.form.Panel2, &t.form.Panel3})
    c->OnModelChanged = [&] { ++notices; };
  for (int i = 0; i < 20; ++i) t.form.Timer2Timer();
  EXPECT_EQ(notices, 0);
}

TEST(StatusTick, ACloseClickShowsZeroOnBothButtonsAtTheNextTick) {
  Ticking t;
  t.form.Timer2Timer();
  // The click resets AdvGlassButton10 at once, while AdvGlassButton5 keeps 0.1 until the next
  // tick, when both show 0.
  t.form.AdvGlassButton10.Click();
  EXPECT_EQ(t.form.AdvGlassButton5.Caption(), u"0.1");
  t.form.Timer2Timer();
  EXPECT_EQ(t.form.AdvGlassButton10.Caption(), u"0");
  EXPECT_EQ(t.form.AdvGlassButton5.Caption(), u"0");
}

TEST(StatusTick, AMissingDirectionWhitensBothBars) {
  Ticking t;
  // Removing macd_napravl from the published status turns both panels white.
  t.fake.store.values.erase({u"12345", u"macd_napravl"});
  t.form.Timer2Timer();
  EXPECT_EQ(t.form.Panel2.GetColor(), 0x02FFFFFFu);
  EXPECT_EQ(t.form.Panel3.GetColor(), 0x02FFFFFFu);
}

}  // namespace
