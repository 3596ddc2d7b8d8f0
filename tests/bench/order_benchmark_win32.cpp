// Press to order opened: the real panel docked on terminal-sim.exe, whose
// shipped expert runs at its usual timer, against a trade server that answers
// at once and one that takes 200 ms; a click on the first buy button until
// the expert answered the order it opened and published it in `r_ord`.
// Prints one table row per server time with p50 and p99; run by ./bench in a
// Wine session.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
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

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The count of orders `r_ord` lists.
int CountOf(const std::u16string& rOrd) {
  const std::string count = Narrow(rOrd.substr(0, rOrd.find(u'!')));
  return count.empty() ? -1 : std::atoi(count.c_str());
}

// One row: `serverMs` for every trade request.
bool PressToOrderOpened(int serverMs, int tag) {
  char what[96];
  std::snprintf(what, sizeof what, "press to order opened, `--server-ms %d`", serverMs);
  char target[48];
  std::snprintf(target, sizeof target, "p99 at most %d ms", serverMs + 60);
  const std::wstring account = testing_support::AccountOf(tag);
  testing_support::Exchange exchange(account);
  // A first lot of its own tells that the panel took this terminal's key.
  exchange.Write(u"profil2", u"0.07!0.3!1!2!35!100!");
  const testing_support::Simulator terminal =
      testing_support::Simulator::OfAccount(account, L"--server-ms " + std::to_wstring(serverMs));
  const testing_support::RunningPanel panel;
  const bool docked =
      panel.Window() && testing_support::PumpUntil([&] {
        if (GetForegroundWindow() != terminal.window()) SetForegroundWindow(terminal.window());
        return testing_support::TextOf(panel.ControlAt(8, 0)) == L"0.07" && exchange.Read(u"r_ord") == u"0";
      });
  if (!docked) {
    bench::Row(what, "? (the panel never took the terminal's key)", "");
    return false;
  }
  const win32::unique_hkey key = testing_support::OpenKeyToWrite(HKEY_CURRENT_USER, account);
  const win32::unique_kernel_handle changed(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  std::mt19937 random(20261212 + serverMs);
  std::vector<double> samples;
  for (int press = 0; press < kPresses; ++press) {
    // Presses land at any moment of the expert's timer, and as soon after
    // the last order as a trader clicks again.
    Sleep(std::uniform_int_distribution<int>(20, 80)(random));
    const std::u16string lastAnswer = exchange.Read(u"otvet");
    const int orders = CountOf(exchange.Read(u"r_ord"));
    const auto opened = [&] {
      const std::u16string otvet = exchange.Read(u"otvet");
      return otvet != lastAnswer && otvet.starts_with(u"ok!opened") && CountOf(exchange.Read(u"r_ord")) == orders + 1;
    };
    const double start = bench::NowMicroseconds();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(panel.ControlAt(8, 0), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    bool done = false;
    while (!done && bench::NowMicroseconds() - start < 5e6 + serverMs * 1e3) {
      RegNotifyChangeKeyValue(key.get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed.get(), TRUE);
      done = opened();
      if (!done) WaitForSingleObject(changed.get(), 100);
    }
    if (!done) {
      std::fprintf(stderr, "press %d: prikaz %s, otvet %s, puls %s, r_ord %s\n", press,
                   Narrow(exchange.Read(u"prikaz")).c_str(), Narrow(exchange.Read(u"otvet")).c_str(),
                   Narrow(exchange.Read(u"puls")).c_str(), Narrow(exchange.Read(u"r_ord")).c_str());
      bench::Row(what, "? (never opened)", "");
      return false;
    }
    samples.push_back(bench::NowMicroseconds() - start);
  }
  char figure[64];
  std::snprintf(figure, sizeof figure, "p50 %.1f ms, p99 %.1f ms", bench::Percentile(samples, 0.5) / 1000,
                bench::Percentile(samples, 0.99) / 1000);
  bench::Row(what, figure, target);
  return true;
}

}  // namespace

int wmain() {
  const bool atOnce = PressToOrderOpened(0, 2);
  const bool slow = PressToOrderOpened(200, 3);
  return atOnce && slow ? 0 : 1;
}
