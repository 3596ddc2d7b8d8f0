// Press to order opened: the real panel docked on terminal-sim.exe, whose
// shipped expert runs at its usual timer; a click on the first buy button
// until the expert's answer for the order it opened is stored. Prints one
// table row with p50 and p99; run by ./bench in a Wine session.
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/bench/bench_support_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/terminal_sim_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"

namespace {

constexpr int kPresses = 60;
constexpr char kWhat[] = "press to order opened, through the expert";

}  // namespace

int wmain() {
  const std::wstring account = testing_support::AccountOf(2);
  testing_support::Exchange exchange(account);
  // A first lot of its own tells that the panel took this terminal's key.
  exchange.Write(u"profil2", u"0.07!0.3!1!2!35!100!");
  const testing_support::Simulator terminal = testing_support::Simulator::OfAccount(account);
  const testing_support::RunningPanel panel;
  const bool docked = panel.Window() && testing_support::PumpUntil([&] {
                        if (GetForegroundWindow() != terminal.window()) SetForegroundWindow(terminal.window());
                        return testing_support::TextOf(panel.ControlAt(8, 0)) == L"0.07";
                      });
  if (!docked) {
    bench::Row(kWhat, "? (the panel never took the terminal's key)", "");
    return 1;
  }
  const win32::unique_hkey key = testing_support::OpenKeyToWrite(HKEY_CURRENT_USER, account);
  const win32::unique_kernel_handle changed(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  std::mt19937 random(20261212);
  std::vector<double> samples;
  for (int press = 0; press < kPresses; ++press) {
    exchange.Write(u"otvet", u"");
    // Presses land at any moment of the expert's timer.
    Sleep(std::uniform_int_distribution<int>(20, 80)(random));
    const double start = bench::NowMicroseconds();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(panel.ControlAt(8, 0), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    bool opened = false;
    while (!opened && bench::NowMicroseconds() - start < 5e6) {
      RegNotifyChangeKeyValue(key.get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed.get(), TRUE);
      opened = exchange.Read(u"otvet").starts_with(u"ok!opened");
      if (!opened) WaitForSingleObject(changed.get(), 100);
    }
    if (!opened) {
      const auto narrow = [&](const char16_t* name) {
        const std::u16string value = exchange.Read(name);
        return std::string(value.begin(), value.end());
      };
      std::fprintf(stderr, "press %d: prikaz %s, otvet %s, puls %s, r_ord %s\n", press, narrow(u"prikaz").c_str(),
                   narrow(u"otvet").c_str(), narrow(u"puls").c_str(), narrow(u"r_ord").c_str());
      bench::Row(kWhat, "? (never opened)", "");
      return 1;
    }
    samples.push_back(bench::NowMicroseconds() - start);
  }
  char figure[64];
  std::snprintf(figure, sizeof figure, "p50 %.1f ms, p99 %.1f ms", bench::Percentile(samples, 0.5) / 1000,
                bench::Percentile(samples, 0.99) / 1000);
  bench::Row(kWhat, figure, "for contrast with the 50 ms pickup");
  return 0;
}
