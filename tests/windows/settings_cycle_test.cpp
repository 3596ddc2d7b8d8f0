#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"
#include "tests/support/raw_registry_win32.h"
#include "tests/support/throwaway_store_win32.h"
#include "ui/form1.h"

namespace {

using testing_support::ReadRawText;

// One run of the program's form against the real registry: start, some
// work, close.
struct ProgramRun {
  explicit ProgramRun(testing_support::ThrowawayStore& store) : platform{store, fake.windows, fake.shell, fake.clock} {
    form.FormCreate();
  }
  ~ProgramRun() { form.OnClose(); }
  testing_support::FakePlatform fake;
  ui::Platform platform;
  TForm1 form{platform};
};

// First start, a later start, two terminals, all in a registry of the test's own.
TEST(SettingsCycle, SettingsAndProfilesSurviveRestarts) {
  testing_support::ThrowawayStore store(L"settings-cycle");
  const std::wstring settings = store.PathOf(L"nastr");
  const std::wstring first = store.PathOf(L"terminal-one"), second = store.PathOf(L"terminal-two");

  {
    ProgramRun run(store);  // first start: nothing stored but the profile at the root
    EXPECT_EQ(ReadRawText(store.PathOf(L""), L"profil2"), u"0.1!0.3!1!2!35!100!");
    EXPECT_EQ(testing_support::ValueCount(settings), 0u);
    run.form.Edit9.SetText(u"120");
    run.form.CheckBox2.SetChecked(true);
    run.form.CheckBox4.SetChecked(true);

    run.form.TerminalKey = u"terminal-one";
    run.form.readnastr();  // no profile anywhere: the lots shown are kept and stored
    EXPECT_EQ(ReadRawText(first, L"profil2"), u"0.1!0.3!1!2!35!100!");
    run.form.Edit1.SetText(u"0.7");
    EXPECT_EQ(ReadRawText(first, L"profil2"), u"0.7!0.3!1!2!35!100!");

    testing_support::WriteRaw(second, L"profil2", REG_SZ, L"2!2!2!2!22!22!", 30);
    run.form.TerminalKey = u"terminal-two";
    run.form.readnastr();
    EXPECT_EQ(run.form.Edit1.Text(), u"2");
    EXPECT_EQ(run.form.AdvGlassButton6.Caption(), u"2");
  }
  EXPECT_EQ(ReadRawText(settings, L"v9"), u"120");
  EXPECT_EQ(ReadRawText(settings, L"Ch2"), u"1");
  EXPECT_EQ(ReadRawText(settings, L"Ch8"), u"0");
  EXPECT_EQ(ReadRawText(settings, L"v1"), u"2");

  {
    ProgramRun run(store);  // a later start takes the settings back
    EXPECT_EQ(run.form.Edit9.Text(), u"120");
    EXPECT_EQ(run.form.Edit1.Text(), u"2");
    EXPECT_TRUE(run.form.CheckBox2.Checked());
    EXPECT_FALSE(run.form.CheckBox8.Checked());
    EXPECT_TRUE(run.form.CheckBox4.Checked());
    run.form.TerminalKey = u"terminal-one";
    run.form.readnastr();
    EXPECT_EQ(run.form.Edit1.Text(), u"0.7");  // each terminal its own lots
    run.form.TerminalKey = u"terminal-two";
    run.form.readnastr();
    EXPECT_EQ(run.form.Edit1.Text(), u"2");
  }
}

}  // namespace
