// The panel's costs under Wine against the floor its design sets, printed as
// a table. Run by ./bench inside a Wine session.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/registry_store_win32.h"
#include "core/win32_text.h"
#include "tests/bench/bench_support_win32.h"
#include "tests/bench/quiet_terminal_win32.h"
#include "tests/support/fake_platform.h"
#include "tests/support/raw_registry_win32.h"
#include "tests/support/steady_status.h"
#include "tests/support/window_probe_win32.h"
#include "toolkit/win32/form_window_win32.h"
#include "tracking/window_system_win32.h"
#include "ui/form1.h"
#include "ui/menu_images_win32.h"

namespace {

using bench::QuietTerminal;

constexpr wchar_t kKey[] = L"orderpanel-bench";

void StatusTick() {
  core::RegistryStore store;
  testing_support::FakePlatform fake;
  ui::Platform platform{store, fake.windows, fake.shell, fake.clock};
  TForm1 form(platform);
  form.TerminalKey = std::u16string(kKey, kKey + wcslen(kKey));
  const auto result = bench::Compare([&] { form.Timer2Timer(); }, [] { bench::BareStatusReads(kKey); });
  bench::RatioRow("status tick / its six bare registry read cycles", result, "at most 1.05");
}

// The registry store, counting what the form asks of it.
class CountingStore final : public core::IniStore {
 public:
  std::u16string ReadIniReg(std::u16string_view section, std::u16string_view name) override {
    ++reads;
    return store_.ReadIniReg(section, name);
  }
  void WriteIniReg(std::u16string_view section, std::u16string_view name, std::u16string_view value) override {
    ++writes;
    store_.WriteIniReg(section, name, value);
  }
  bool TooLongToRead(std::u16string_view section, std::u16string_view name) override {
    ++reads;
    return store_.TooLongToRead(section, name);
  }
  int reads = 0;
  int writes = 0;

 private:
  core::RegistryStore store_;
};

bool DockedOn(HWND panel, HWND chart) {
  RECT frame, corner;
  return GetWindowRect(panel, &frame) && GetWindowRect(chart, &corner) && frame.left == corner.left &&
         frame.top == corner.top;
}

// The tracking tick of a shown panel window on the real window system,
// docked on the chart of a simulated terminal in front, against the bare
// calls of such a tick.
void TrackingTick() {
  QuietTerminal terminal;
  CountingStore store;
  tracking::Win32WindowSystem windows;
  testing_support::FakePlatform fake;
  ui::Platform platform{store, windows, fake.shell, fake.clock};
  TForm1 form(platform);
  toolkit::win32::FormWindow window(form, {}, ui::CreateOrderImages);
  ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
  const bool docked = terminal.InFrontUntil([&] {
    form.Timer1Timer();
    return form.TerminalKey == core::FromWide(terminal.Key()) && DockedOn(window.Handle(), terminal.Chart());
  });
  // Past the ticks that assert the z-order anew after the switch.
  for (int tick = 0; tick < tracking::kReassertTicks; ++tick) form.Timer1Timer();
  store.reads = store.writes = 0;
  form.Timer1Timer();
  const char* what = "tracking tick / its bare window calls and profile read";
  if (!docked || store.reads != 1 || store.writes != 0) {
    char figure[64];
    std::snprintf(figure, sizeof figure, "? (%s, %d reads, %d writes)", docked ? "docked" : "not docked", store.reads,
                  store.writes);
    bench::Row(what, figure, "at most 1.05");
    return;
  }
  const auto result = bench::Compare([&] { form.Timer1Timer(); },
                                     [&] { bench::BareTrackingCalls(window.Handle(), terminal.Key().c_str()); });
  bench::RatioRow(what, result, "at most 1.05");
}

// A click on the first buy button of a shown panel window in this process,
// beside an expert whose heartbeat is fresh and who took the last command
// (the press goes at once), from the button's click notice to the command
// readable, against one bare write cycle of that command and the same read.
// The press before the notice (focus, capture, the pressed face) is the
// window system's and is timed too.
void ClickToCommandStored() {
  core::RegistryStore store;
  testing_support::FakePlatform fake;
  ui::Platform platform{store, fake.windows, fake.shell, fake.clock};
  fake.clock.now = 100000;
  testing_support::WriteRawText(kKey, L"puls", std::to_wstring(fake.clock.now) + L"!ok");
  TForm1 form(platform);
  toolkit::win32::FormWindow window(form, {}, ui::CreateOrderImages);
  ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
  form.TerminalKey = std::u16string(kKey, kKey + wcslen(kKey));
  const HWND buyLot1 = testing_support::ControlAt(window.Handle(), 8, 0);
  const auto readable = [] {
    const win32::unique_hkey key = testing_support::OpenKeyToRead(HKEY_CURRENT_USER, kKey);
    return bench::HasValue(key.get(), L"prikaz");
  };
  const auto notice = [parent = GetParent(buyLot1), buyLot1] {
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(buyLot1), BN_CLICKED), reinterpret_cast<LPARAM>(buyLot1));
  };
  // The expert takes the command, and the panel's status tick sees it gone.
  const auto taken = [&form] {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"prikaz");
    form.Timer2Timer();
  };
  taken();
  notice();
  const auto command = testing_support::ReadRawText(kKey, L"prikaz");
  const char* what = "click to `prikaz` stored, from the click notice";
  if (!buyLot1 || !command) {
    bench::Row(what, "? (never stored)", "write cycle + 50 us");
    return;
  }
  const std::wstring text(command->begin(), command->end());
  const auto result = bench::CompareEach([&] { notice(), readable(); },
                                         [&] { bench::BareWrite(kKey, L"prikaz", text), readable(); }, taken);
  bench::DifferenceRow(what, "write cycle", result, "write cycle + 50 us");
  const auto press = bench::CompareEach([&] { SendMessageW(buyLot1, BM_CLICK, 0, 0), readable(); },
                                        [&] { notice(), readable(); }, taken);
  bench::DifferenceRow("click to `prikaz` stored, `BM_CLICK` in the panel's process", "notice", press, "for contrast");
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"puls");
}

}  // namespace

int wmain() {
  for (const auto& [name, value] : testing_support::kSteadyStatus)
    testing_support::WriteRawText(kKey, core::ToWide(name), core::ToWide(value));
  bench::Row("what", "figure", "target");
  bench::Row("----", "------", "------");
  StatusTick();
  TrackingTick();
  ClickToCommandStored();
  RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
  return 0;
}
