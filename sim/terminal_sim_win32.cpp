// terminal-sim.exe: a stand-in terminal running the shipped expert on its one
// chart, against a simulated broker and the real registry. Options: --account
// N, --title TEXT, --x, --y, --width, --height, --publish-ms N (the expert's
// timer), --tick-ms N (0 holds the price), --seed N, --paused, --server-ms N
// or MIN-MAX (each trade request's round trip), --requotes N.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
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
  // `wait`: how the expert's thread waits while the terminal goes on.
  SystemTerminal(sim::TerminalWindow& window, std::function<void(unsigned)> wait)
      : window_(window), wait_(std::move(wait)) {}

  unsigned TickCount() override { return GetTickCount(); }
  void Block(unsigned ms) override { wait_(ms); }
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
  std::function<void(unsigned)> wait_;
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
// millisecond hold, unlike with window timers. While the expert waits for a
// trade server, the same loop runs without its events: the window answers
// and the price moves on.
class Loop {
 public:
  Loop(sim::TerminalWindow& window, sim::Broker& broker, const sim::Options& options)
      : window_(window), broker_(broker), tickInterval_(options.tickMs), moving_(options.tickMs > 0) {}

  int Run(mql4::ExpertProgram& expert) {
    Clock::time_point now = Clock::now();
    // As in the terminal, the expert's first timer event comes one interval
    // after its start, not at once.
    Clock::time_point timerDue = now + TimerIntervalOf(expert);
    tickDue_ = now + tickInterval_;
    lastRedraw_ = now;
    shownRevision_ = broker_.book().Revision();
    for (;;) {
      if (!Pump()) break;
      now = Clock::now();
      if (moving_ && now >= tickDue_) {
        Step(now);
        if (!window_.paused()) {
          expert.RefreshRates();
          expert.OnTick();
        }
      }
      if (quit_) break;
      if (expert.TimerMilliseconds() && Clock::now() >= timerDue) {
        if (!window_.paused()) expert.OnTimer();
        timerDue = Next(timerDue, TimerIntervalOf(expert), Clock::now());
      }
      if (quit_) break;
      window_.ShowComment(expert.ChartComment());
      Redraw(Clock::now());
      Sleep(expert.TimerMilliseconds() ? timerDue : Clock::time_point::max());
    }
    expert.OnDeinit(0);
    return exitCode_;
  }

  // The expert's thread waits `ms` for the trade server: everything but the
  // expert goes on meanwhile. A request to quit ends the wait; the loop
  // quits once the expert's event returns.
  void Wait(unsigned ms) {
    // A round trip of no time lets nothing else happen meanwhile.
    if (ms == 0) return;
    const Clock::time_point end = Clock::now() + milliseconds{ms};
    while (!quit_ && Pump()) {
      const Clock::time_point now = Clock::now();
      if (now >= end) return;
      if (moving_ && now >= tickDue_) Step(now);
      Redraw(now);
      Sleep(end);
    }
  }

 private:
  // False once the window has asked to quit.
  bool Pump() {
    MSG message;
    while (!quit_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quit_ = true;
        exitCode_ = static_cast<int>(message.wParam);
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return !quit_;
  }

  void Step(Clock::time_point now) {
    broker_.SetClock(GetTickCount());
    for (const sim::Stopped& stopped : broker_.Step())
      window_.Log((stopped.byStopLoss ? u"stop-loss closed #" : u"take-profit closed #") +
                      core::FromWide(std::to_wstring(stopped.order.ticket)),
                  true);
    tickDue_ = Next(tickDue_, tickInterval_, now);
    changed_ = true;
  }

  void Redraw(Clock::time_point now) {
    changed_ = changed_ || broker_.book().Revision() != shownRevision_;
    if (!changed_ || now - lastRedraw_ < kRedrawInterval) return;
    window_.Refresh();
    shownRevision_ = broker_.book().Revision();
    lastRedraw_ = now;
    changed_ = false;
  }

  // Until a message comes or `until`, the next price step or redraw.
  void Sleep(Clock::time_point until) {
    Clock::time_point wake = until;
    if (changed_) wake = std::min(wake, lastRedraw_ + kRedrawInterval);
    if (moving_) wake = std::min(wake, tickDue_);
    const auto wait = wake == Clock::time_point::max() ? static_cast<long long>(INFINITE)
                                                       : std::chrono::ceil<milliseconds>(wake - Clock::now()).count();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max<long long>(wait, 0)), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }

  sim::TerminalWindow& window_;
  sim::Broker& broker_;
  const milliseconds tickInterval_;
  const bool moving_;
  Clock::time_point tickDue_;
  Clock::time_point lastRedraw_;
  std::uint64_t shownRevision_ = 0;
  bool changed_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const sim::ParsedOptions parsed = sim::ParseOptions(Arguments());
  sim::Broker broker(sim::SeedOf(parsed.options));
  sim::TerminalWindow window(instance, parsed.options, broker, u"EURUSD");
  if (!window.created()) return 1;
  for (const std::u16string& problem : parsed.problems) window.Note(u"option ignored: " + problem);
  broker.rules.serverMs = {parsed.options.serverMinMs, parsed.options.serverMaxMs};
  broker.rules.requotes = parsed.options.requotes;
  Loop loop(window, broker, parsed.options);
  SystemTerminal system(window, [&loop](unsigned ms) { loop.Wait(ms); });
  mql4::ExpertProgram expert(system, broker, HandleOf(window.chart()));
  expert.TimerMs = parsed.options.publishMs;
  // Started before the window shows, as a terminal starts the experts of its
  // charts: whatever a test writes once the window is up is a new command.
  expert.OnInit();
  window.Show();
  return loop.Run(expert);
}
