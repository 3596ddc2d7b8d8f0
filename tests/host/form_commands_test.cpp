/*
 * Tests how the form's buttons, edits and radio buttons turn clicks and typing into stored
 * commands and caption changes. The parameterised suite replays each scenario from ClickScenarios
 * against a started form whose store has been emptied and whose TerminalKey is set. It then
 * requires that exactly the expected prikaz and lock values, and nothing else, were written under
 * that key. The other tests cover writing under the empty key before any terminal is known, the
 * close button, lot captions at start, and how the policy controls rebuild TpPolicy without
 * touching the store.
 */
#include <gtest/gtest.h>

#include "tests/support/click_scenarios.h"
#include "tests/support/started_form.h"
#include "ui/form1.h"

namespace {

using testing_support::ClickScenario;
using testing_support::FakePlatform;

class FormClicks : public testing::TestWithParam<ClickScenario> {};

TEST_P(FormClicks, WriteTheCommandUnderTheTerminalKey) {
  testing_support::StartedForm started;
  // The structured binding gives references to the started form's fake platform and its form.
  auto& [fake, form] = started;
  auto& store = fake.store;
  store.values.clear();  // what the start-up stored is not the click's doing
  form.TerminalKey = u"12345";
  GetParam().act(form);

  const auto& expected = GetParam();
  EXPECT_EQ(store.Has(u"12345", u"prikaz"), expected.prikaz.has_value());
  if (expected.prikaz) {
    EXPECT_EQ(store.Get(u"12345", u"prikaz"), *expected.prikaz);
  }
  EXPECT_EQ(store.Has(u"12345", u"lock"), expected.lock.has_value());
  if (expected.lock) {
    EXPECT_EQ(store.Get(u"12345", u"lock"), *expected.lock);
  }
  // Nothing but the command and the reset of the amounts is ever written.
  EXPECT_EQ(store.values.size(), std::size_t{expected.prikaz.has_value()} + std::size_t{expected.lock.has_value()});
}

// Each instance is named after its scenario, so a failure names the click that caused it.
INSTANTIATE_TEST_SUITE_P(Design, FormClicks, testing::ValuesIn(testing_support::ClickScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormCommands, TheThresholdEditsShowTheirMultipleInTheDrawdownCaptions) {
  testing_support::StartedForm started;
  auto& [fake, form] = started;
  form.Edit12.SetText(u"4");
  // An empty edit leaves nothing in front of the "*TP", as the second caption check shows.
  form.Edit13.SetText(u"");
  EXPECT_EQ(form.StaticText1.Caption(), u"просадка 4*TP");
  EXPECT_EQ(form.StaticText3.Caption(), u"просадка *TP");
}

TEST(FormCommands, BeforeAnyTerminalTheCommandGoesToTheRoot) {
  testing_support::StartedForm started;
  auto& [fake, form] = started;
  auto& store = fake.store;
  form.AdvGlassButton5.SetCaption(u"0.2");
  form.AdvGlassButton5.Click();
  // TerminalKey is still empty, so both values are stored under the empty key; the command starts
  // with s and the button's caption.
  EXPECT_EQ(store.Get(u"", u"prikaz"), u"s!0.2!sn!bf!cs!35!100!999!stop!");
  EXPECT_EQ(store.Get(u"", u"lock"), u"0");
}

TEST(FormCommands, ACloseClickResetsOnlyItsOwnButton) {
  // The form is built but not started, so only the click handler's own effect on the captions is
  // seen.
  FakePlatform fake;
  TForm1 form(fake.platform);
  form.AdvGlassButton10.SetCaption(u"0.3");
  form.AdvGlassButton5.SetCaption(u"0.1");
  form.AdvGlassButton10.Click();
  EXPECT_EQ(form.AdvGlassButton10.Caption(), u"0");
  EXPECT_EQ(form.AdvGlassButton5.Caption(), u"0.1");
}

TEST(FormCommands, LotButtonsFollowTheLotEditsAtStart) {
  // The hook runs before start-up, so the 1.5 typed into Edit3 reaches the third lot button of
  // both rows.
  testing_support::StartedForm started([](FakePlatform&, TForm1& form) { form.Edit3.SetText(u"1.5"); });
  auto& [fake, form] = started;
  // There are two rows of four buttons, and each column must show the same lot.
  const toolkit::GlassButton* rows[2][4] = {
      {&form.AdvGlassButton6, &form.AdvGlassButton7, &form.AdvGlassButton8, &form.AdvGlassButton9},
      {&form.AdvGlassButton1, &form.AdvGlassButton2, &form.AdvGlassButton3, &form.AdvGlassButton4}};
  const std::u16string lots[4] = {u"0.1", u"0.3", u"1.5", u"2"};
  for (const auto& row : rows)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(row[i]->Caption(), lots[i]);
  EXPECT_EQ(form.TpPolicy, u"tpc$");
  EXPECT_EQ(form.ClientWidth(), 175);
  EXPECT_EQ(form.ClientHeight(), 58);
}

TEST(PolicyHandlers, FollowTheGroupAsItChanges) {
  testing_support::StartedForm started;
  auto& [fake, form] = started;
  auto& store = fake.store;
  // Writes are zeroed after start-up, so the final check counts only what the policy changes
  // store.
  store.writes = 0;

  form.Edit12.SetText(u"4");  // policy "tpc" selected: only the caption follows
  EXPECT_EQ(form.StaticText1.Caption(), u"просадка 4*TP");
  EXPECT_EQ(form.TpPolicy, u"tpc$");

  form.Edit12.SetText(u"5");
  form.CheckBox10.SetChecked(false);
  form.RadioButton7.SetChecked(true);
  // With RadioButton7 on, TpPolicy holds tpon, the Edit12 multiple, and 0 or 1 from CheckBox10;
  // later edits to Edit12 update it.
  EXPECT_EQ(form.TpPolicy, u"tpon$5$0");
  form.CheckBox10.SetChecked(true);
  EXPECT_EQ(form.TpPolicy, u"tpon$5$1");
  form.Edit12.SetText(u"6");
  EXPECT_EQ(form.TpPolicy, u"tpon$6$1");

  form.Edit13.SetText(u"2");
  EXPECT_EQ(form.StaticText3.Caption(), u"просадка 2*TP");
  form.RadioButton8.SetChecked(true);
  // RadioButton8 takes its multiple from Edit13 and ignores CheckBox10, leaving the last field
  // empty.
  EXPECT_EQ(form.TpPolicy, u"tpob$2$");
  form.CheckBox10.SetChecked(false);
  EXPECT_EQ(form.TpPolicy, u"tpob$2$");

  form.RadioButton6.SetChecked(true);
  EXPECT_EQ(form.TpPolicy, u"tpo$");
  form.RadioButton5.SetChecked(true);
  EXPECT_EQ(form.TpPolicy, u"tpc$");
  EXPECT_EQ(store.writes, 0);
}

}  // namespace
