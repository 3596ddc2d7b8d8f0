/*
 * Drives a started form through every timer, popup item, button and edit while the store behind it
 * fails on a repeating schedule, then checks that the form behaves normally once the store works
 * again. RunEveryHandler calls the handlers once per round in a fixed order, with the terminal
 * window in the foreground. The test repeats for four failure periods. Before the form is created
 * it seeds lock, r_ord and profil2 under the terminal's key. After the failing rounds it seeds
 * lock and profil2 again, so the final checks read known values rather than whatever the failing
 * rounds left.
 */
#include <gtest/gtest.h>

#include "tests/support/failing_store.h"
#include "tests/support/fake_platform.h"
#include "tracking/tracking_tick.h"
#include "ui/form1.h"

namespace {

// Everything the form does on its own or at a click, once.
void RunEveryHandler(TForm1& form, testing_support::FakeWindowSystem& windows, tracking::WindowHandle terminal) {
  // The terminal is put in the foreground before the timers, so every round starts from the same
  // window.
  windows.foreground = terminal;
  form.Timer1Timer();
  form.Timer2Timer();
  form.Timer4Timer();
  form.PopupMenu2.Popup();
  // Each item of the second popup menu is clicked by index, after the menu has been shown.
  for (std::size_t i = 0; i < form.PopupMenu2.Count(); ++i) form.PopupMenu2.Item(i).Click();
  for (toolkit::GlassButton* b :
       {&form.AdvGlassButton6, &form.AdvGlassButton1, &form.AdvGlassButton10, &form.AdvGlassButton5})
    b->Click();
  // Appending a character makes the new text differ from the old one, so each round is a real
  // change for the edit.
  form.Edit1.SetText(form.Edit1.Text() + u"5");
  form.Edit10.SetText(form.Edit10.Text() + u"!");
  form.N11Click();
  form.N11Click();
  form.N2Click();
  form.N1Click();
  form.N4Click();
  form.FormClose();
}

TEST(FaultInjection, AFailingStoreNeverStopsTheFormAndItRecoversFully) {
  // Each period is a separate run with fresh fakes; setting failEvery to 0 later switches failures
  // off.
  for (const int failEvery : {1, 2, 3, 7}) {
    SCOPED_TRACE(failEvery);
    testing_support::FailingStore store;
    testing_support::FakeWindowSystem windows;
    testing_support::FakeShell shell;
    testing_support::FakeClock clock;
    ui::Platform platform{store, windows, shell, clock};
    // The window title starts with 777 and a colon, which is where the TerminalKey checked below
    // comes from.
    const auto terminal = windows.AddWindow({std::u16string(tracking::kTerminalClass), u"777: x", {}, {}});
    store.inner.values[{u"777", u"lock"}] = u"0.3!0.1!0.2";
    store.inner.values[{u"777", u"r_ord"}] = u"1!55!buy!a!b";
    store.inner.values[{u"777", u"profil2"}] = u"1!2!3!4!5!6!";

    store.failEvery = failEvery;
    TForm1 form(platform);
    form.FormCreate();
    for (int round = 0; round < 20; ++round) RunEveryHandler(form, windows, terminal);

    store.failEvery = 0;  // the registry works again
    store.inner.values[{u"777", u"lock"}] = u"0.3!0.1!0.2";
    store.inner.values[{u"777", u"profil2"}] = u"1!2!3!4!5!6!";
    windows.foreground = terminal;
    form.Timer1Timer();
    form.Timer2Timer();
    EXPECT_EQ(form.TerminalKey, u"777");
    // With CheckBox8 on, the two buttons show the first two lock fields, 0.3 and 0.1; with it off,
    // they show 0 and the third field, 0.2.
    EXPECT_EQ(form.AdvGlassButton10.Caption() + u"|" + form.AdvGlassButton5.Caption(),
              form.CheckBox8.Checked() ? u"0.3|0.1" : u"0|0.2");
    EXPECT_EQ(form.Edit1.Text(), u"1");
    EXPECT_EQ(form.AdvGlassButton6.Caption(), u"1");
    form.Edit2.SetText(u"0.9");
    // Typing into Edit2 rewrites only the second field of profil2 and keeps the other five fields
    // and the trailing delimiter.
    EXPECT_EQ(store.inner.Get(u"777", u"profil2"), u"1!0.9!3!4!5!6!");
    form.AdvGlassButton7.Click();
    // Only the start of the command is compared: the letter b, then the lot 0.9 typed into Edit2
    // two lines above.
    EXPECT_EQ(store.inner.Get(u"777", u"prikaz").substr(0, 6), u"b!0.9!");
  }
}

}  // namespace
