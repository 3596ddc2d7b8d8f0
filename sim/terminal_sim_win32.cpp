// terminal-sim.exe: a stand-in terminal running the shipped expert on its one
// chart, against a simulated broker and the real registry. Options: --account
// N, --title TEXT, --x, --y, --width, --height, --publish-ms N (the expert's
// timer), --tick-ms N (0 holds the price), --seed N, --paused.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/win32_text.h"
#include "sim/broker.h"
#include "sim/expert_program.h"
#include "sim/options.h"
#include "sim/terminal_window_win32.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Redrawing more often than this shows nothing new to the eye.
constexpr milliseconds kRedrawInterval{40};

std::vector<std::u16string> Arguments() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::u16string> arguments;
  for (int i = 1; argv && i < count; ++i) arguments.push_back(core::FromWide(argv[i]));
  LocalFree(argv);
  return arguments;
}

// Handles cross to the expert as 32-bit values, as in the 32-bit terminal;
// window and registry handles fit, and sign-extend back.
HWND WindowOf(int handle) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(handle)); }
int HandleOf(HWND window) { return static_cast<int>(reinterpret_cast<std::intptr_t>(window)); }
HKEY KeyOf(int handle) { return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(handle)); }

// The real system under the expert's imports, and the window's log for its
// Print.
class SystemTerminal : public mql4::Terminal {
 public:
  explicit SystemTerminal(sim::TerminalWindow& window) : window_(window) {}

  unsigned TickCount() override { return GetTickCount(); }
  void Block(unsigned ms) override { Sleep(ms); }
  void Journal(std::u16string_view line) override { window_.Log(line, line.starts_with(u"command ")); }
  void Sound(std::u16string_view file) override { window_.Log(u"(sound " + std::u16string(file) + u")", false); }

  long CreateKey(int root, std::u16string_view path, int& key) override {
    HKEY opened = nullptr;
    const std::wstring wide = core::ToWide(path);
    const LSTATUS status = RegCreateKeyExW(KeyOf(root), wide.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                           nullptr, &opened, nullptr);
    key = status == ERROR_SUCCESS ? static_cast<int>(reinterpret_cast<std::intptr_t>(opened)) : 0;
    return status;
  }
  long QueryValue(int key, std::u16string_view name, int& type, char16_t* data, int& bytes) override {
    const std::wstring wide = core::ToWide(name);
    DWORD kind = 0;
    DWORD size = static_cast<DWORD>(bytes);
    const LSTATUS status =
        RegQueryValueExW(KeyOf(key), wide.c_str(), nullptr, &kind, reinterpret_cast<BYTE*>(data), &size);
    type = static_cast<int>(kind);
    bytes = static_cast<int>(size);
    return status;
  }
  long SetValue(int key, std::u16string_view name, std::u16string_view text) override {
    const std::wstring wide = core::ToWide(name);
    const std::wstring value = core::ToWide(text);
    return RegSetValueExW(KeyOf(key), wide.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  long DeleteValue(int key, std::u16string_view name) override {
    const std::wstring wide = core::ToWide(name);
    return RegDeleteValueW(KeyOf(key), wide.c_str());
  }
  long CloseKey(int key) override { return RegCloseKey(KeyOf(key)); }

  int Window(int window, int command) override { return HandleOf(GetWindow(WindowOf(window), command)); }
  int Ancestor(int window, int flags) override { return HandleOf(GetAncestor(WindowOf(window), flags)); }
  int WindowText(int window, char16_t* text, int maxCount) override {
    return GetWindowTextW(WindowOf(window), reinterpret_cast<wchar_t*>(text), maxCount);
  }

 private:
  sim::TerminalWindow& window_;
};

// The next moment `interval` after `due`; after a stall, one interval from
// now rather than a burst of catching up.
Clock::time_point Next(Clock::time_point due, milliseconds interval, Clock::time_point now) {
  due += interval;
  return due < now ? now + interval : due;
}

// The expert's timer period as it stands now: it may set another at any time.
milliseconds TimerIntervalOf(const mql4::ExpertProgram& expert) {
  return milliseconds{std::max(expert.TimerMilliseconds(), 1)};
}

// Messages, the expert's timer, price steps with their ticks and redraws on
// the one thread, as the terminal runs an expert. The wait is for messages
// with a timeout to the next due moment, so that intervals down to a
// millisecond hold, unlike with window timers.
int Run(sim::TerminalWindow& window, sim::Broker& broker, mql4::ExpertProgram& expert, const sim::Options& options) {
  const milliseconds tickInterval{options.tickMs};
  const bool moving = options.tickMs > 0;
  Clock::time_point now = Clock::now();
  // As in the terminal, the expert's first timer event comes one interval
  // after its start, not at once.
  Clock::time_point timerDue = now + TimerIntervalOf(expert);
  Clock::time_point tickDue = now + tickInterval;
  Clock::time_point lastRedraw = now;
  std::uint64_t shownRevision = broker.book().Revision();
  bool changed = false;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        expert.OnDeinit(0);
        return static_cast<int>(message.wParam);
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    now = Clock::now();
    if (moving && now >= tickDue) {
      for (const sim::Stopped& stopped : broker.Step())
        window.Log((stopped.byStopLoss ? u"stop-loss closed #" : u"take-profit closed #") +
                       core::FromWide(std::to_wstring(stopped.order.ticket)),
                   true);
      if (!window.paused()) {
        expert.RefreshRates();
        expert.OnTick();
      }
      tickDue = Next(tickDue, tickInterval, now);
      changed = true;
    }
    if (expert.TimerMilliseconds() && now >= timerDue) {
      if (!window.paused()) expert.OnTimer();
      timerDue = Next(timerDue, TimerIntervalOf(expert), now);
    }
    window.ShowComment(expert.ChartComment());
    changed = changed || broker.book().Revision() != shownRevision;
    if (changed && now - lastRedraw >= kRedrawInterval) {
      window.Refresh();
      shownRevision = broker.book().Revision();
      lastRedraw = now;
      changed = false;
    }
    Clock::time_point wake = timerDue;
    if (changed) wake = std::min(wake, lastRedraw + kRedrawInterval);
    if (moving) wake = std::min(wake, tickDue);
    const auto wait = std::chrono::ceil<milliseconds>(wake - Clock::now()).count();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max<long long>(wait, 0)), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const sim::ParsedOptions parsed = sim::ParseOptions(Arguments());
  sim::Broker broker(sim::SeedOf(parsed.options));
  sim::TerminalWindow window(instance, parsed.options, broker, u"EURUSD");
  if (!window.created()) return 1;
  for (const std::u16string& problem : parsed.problems) window.Note(u"option ignored: " + problem);
  SystemTerminal system(window);
  mql4::ExpertProgram expert(system, broker, HandleOf(window.chart()));
  expert.TimerMs = parsed.options.publishMs;
  // Started before the window shows, as a terminal starts the experts of its
  // charts: whatever a test writes once the window is up is a new command.
  expert.OnInit();
  window.Show();
  return Run(window, broker, expert, parsed.options);
}
