#include <gtest/gtest.h>

#include "tests/support/click_scenarios.h"
#include "tests/support/fake_platform.h"
#include "tests/support/raw_registry_win32.h"
#include "tests/support/throwaway_store_win32.h"
#include "ui/form1.h"

namespace {

using testing_support::ClickScenario;
using testing_support::ThrowawayStore;

class RegistryClicks : public testing::TestWithParam<ClickScenario> {};

TEST_P(RegistryClicks, LeaveTheCommandInTheRealRegistry) {
  ThrowawayStore store(std::wstring(GetParam().name, GetParam().name + strlen(GetParam().name)));
  testing_support::FakePlatform fake;
  ui::Platform platform{store, fake.windows, fake.shell, fake.clock};
  TForm1 form(platform);
  form.FormCreate();
  form.TerminalKey = u"terminal";
  GetParam().act(form);

  EXPECT_EQ(testing_support::ReadRawText(store.PathOf(L"terminal"), L"prikaz"), GetParam().prikaz);
  EXPECT_EQ(testing_support::ReadRawText(store.PathOf(L"terminal"), L"lock"), GetParam().lock);
}

INSTANTIATE_TEST_SUITE_P(Design, RegistryClicks, testing::ValuesIn(testing_support::ClickScenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryClicks, BeforeAnyTerminalTheCommandsGoDirectlyUnderTheRoot) {
  ThrowawayStore store(L"root");
  testing_support::FakePlatform fake;
  ui::Platform platform{store, fake.windows, fake.shell, fake.clock};
  TForm1 form(platform);
  form.FormCreate();
  form.AdvGlassButton2.Click();
  const std::wstring root = store.PathOf(L"");
  EXPECT_EQ(testing_support::ReadRawText(root, L"prikaz"), u"s!0.3!sn!bf!f!-35!-100$tpc$!999!stop!");
  form.AdvGlassButton10.SetCaption(u"0.3");
  form.AdvGlassButton10.Click();
  EXPECT_EQ(testing_support::ReadRawText(root, L"prikaz"), u"b!0.3!sn!bf!cb!35!100!999!stop!");
  EXPECT_EQ(testing_support::ReadRawText(root, L"lock"), u"0");
  EXPECT_EQ(form.AdvGlassButton10.Caption(), u"0");
}

}  // namespace
