// CPU time per second of the real panel at steady state, beside a simulated
// terminal in front whose status stays the same, against a floor process
// that makes the bare calls of the design at the design's rates. Each side
// is counted as its own process plus the wine server, which does the other
// half of every window and registry call.
//
// Run by ./bench in a Wine session:
//   steady_cpu_benchmark.exe
// and, started by itself, the floor: steady_cpu_benchmark.exe --floor KEY LEFT TOP
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/bench/bench_support_win32.h"
#include "tests/bench/quiet_terminal_win32.h"
#include "tests/support/running_panel_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"
#include "toolkit/win32/form_view_win32.h"

namespace {

constexpr int kRounds = 25;
constexpr DWORD kMeasuredMilliseconds = 1000;
constexpr DWORD kSettleMilliseconds = 300;
constexpr const char* kTarget = "at most 1.1";

// The floor: a window of the panel's style and size where the panel docks,
// shown topmost without taking the front, and the design's three timers
// doing their bare calls.
std::wstring floorKey;

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  switch (wParam) {
    case 1:  // following the terminal, every 100 ms
      bench::BareTrackingCalls(window, floorKey.c_str());
      break;
    case 2:  // the status, every 50 ms, beside an expert that beats
      bench::BareStatusReads(floorKey.c_str());
      bench::BareReadyExchangeReads(floorKey.c_str());
      break;
    case 4:  // the open orders, every second
      bench::BareRead(floorKey.c_str(), L"r_ord");
      break;
  }
  return 0;
}

int RunFloor(std::wstring key, int left, int top) {
  floorKey = std::move(key);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FloorProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"SteadyCpuFloor";
  RegisterClassExW(&windowClass);
  RECT frame{0, 0, 175, 58};
  AdjustWindowRectEx(&frame, toolkit::win32::kFormStyle, FALSE, 0);
  const HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"floor", toolkit::win32::kFormStyle,
                                      left, top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                      windowClass.hInstance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  SetTimer(window, 1, 100, nullptr);
  SetTimer(window, 2, 50, nullptr);
  SetTimer(window, 4, 1000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

// The floor as a process of its own, ended when it goes.
class FloorProcess {
 public:
  FloorProcess(const std::wstring& key, POINT place)
      : process_(L"steady_cpu_benchmark.exe",
                 L"--floor " + key + L" " + std::to_wstring(place.x) + L" " + std::to_wstring(place.y)) {
    if (process_) testing_support::WaitUntil([&] { return WindowOf(); });
  }
  ~FloorProcess() { process_.CloseAndWait(WindowOf()); }
  FloorProcess(const FloorProcess&) = delete;
  FloorProcess& operator=(const FloorProcess&) = delete;
  HWND WindowOf() const { return process_.WindowOf(L"SteadyCpuFloor"); }

 private:
  testing_support::ChildProcess process_;
};

// The Linux side, seen through drive Z:. Wine's GetProcessTimes gives next
// to nothing for another process, so every process here is counted from
// its Linux task files: all its threads' time on the CPU, in nanoseconds.
std::string ReadLinuxFile(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <typename Each>
void ForEachEntry(const std::wstring& folder, Each each) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.cFileName[0] >= L'0' && found.cFileName[0] <= L'9') each(std::wstring(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The Linux process of this session (told apart by its prefix) whose
// command line holds `part`; empty when there is none.
std::wstring LinuxProcessOf(const std::string& part) {
  char prefix[MAX_PATH] = {};
  GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
  const std::string ownPrefix = std::string("WINEPREFIX=") + prefix + '\0';
  std::wstring match;
  ForEachEntry(L"Z:\\proc", [&](const std::wstring& pid) {
    if (!match.empty()) return;
    const std::wstring folder = L"Z:\\proc\\" + pid;
    std::string command = ReadLinuxFile(folder + L"\\cmdline");
    std::replace(command.begin(), command.end(), '\0', ' ');
    if (command.find(part) == std::string::npos) return;
    if (('\0' + ReadLinuxFile(folder + L"\\environ")).find('\0' + ownPrefix) != std::string::npos) match = pid;
  });
  return match;
}

double LinuxCpuMicroseconds(const std::wstring& pid) {
  const std::wstring tasks = L"Z:\\proc\\" + pid + L"\\task";
  double nanoseconds = 0;
  ForEachEntry(tasks, [&](const std::wstring& task) {
    nanoseconds += std::strtod(ReadLinuxFile(tasks + L"\\" + task + L"\\schedstat").c_str(), nullptr);
  });
  return nanoseconds / 1000;
}

// Milliseconds of CPU per second of the measured time, the process's and
// the server's, while this program only waits.
double CpuPerSecond(const std::wstring& process, const std::wstring& server) {
  const double before = LinuxCpuMicroseconds(process) + LinuxCpuMicroseconds(server);
  const double start = bench::NowMicroseconds();
  Sleep(kMeasuredMilliseconds);
  const double seconds = (bench::NowMicroseconds() - start) / 1e6;
  return (LinuxCpuMicroseconds(process) + LinuxCpuMicroseconds(server) - before) / 1000 / seconds;
}

// Lets one of two programs run at a time: the other's window thread stays
// suspended, so each is measured alone while both stay started, warm and in
// place. Both run again when it goes.
class TakingTurns {
 public:
  TakingTurns(HWND first, HWND second) : threads_{ThreadOf(first), ThreadOf(second)} {
    for (HANDLE thread : threads_) SuspendThread(thread);
  }
  ~TakingTurns() {
    if (running_ >= 0) SuspendThread(threads_[running_]);
    for (HANDLE thread : threads_) {
      ResumeThread(thread);
      CloseHandle(thread);
    }
  }
  TakingTurns(const TakingTurns&) = delete;
  TakingTurns& operator=(const TakingTurns&) = delete;

  bool Ready() const { return threads_[0] && threads_[1]; }
  // Only `which` (0 or 1) runs from now on.
  void Run(int which) {
    if (running_ == which) return;
    if (running_ >= 0) SuspendThread(threads_[running_]);
    ResumeThread(threads_[which]);
    running_ = which;
  }

 private:
  static HANDLE ThreadOf(HWND window) {
    return OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr));
  }

  HANDLE threads_[2];
  int running_ = -1;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 5 && argv[1] == std::wstring(L"--floor")) return RunFloor(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
  const char* what = "panel CPU per second of steady state / its floor";
  const std::wstring server = LinuxProcessOf("wineserver");
  if (server.empty()) {
    bench::Row(what, "? (no wine server of this prefix)", kTarget);
    return 1;
  }
  const bench::QuietTerminal terminal;
  RECT chart;
  GetWindowRect(terminal.Chart(), &chart);
  const testing_support::RunningPanel panel;
  const bool docked = terminal.InFrontUntil([&] {
    RECT frame;
    GetWindowRect(panel.Window(), &frame);
    return frame.left == chart.left && frame.top == chart.top;
  });
  if (!docked) {
    bench::Row(what, "? (the panel never docked)", kTarget);
    return 1;
  }
  const FloorProcess floor(terminal.Key(), {chart.left, chart.top});
  terminal.InFrontUntil([] { return true; });
  const std::wstring panelProcess = LinuxProcessOf("\\orderpanel.exe");
  const std::wstring floorProcess = LinuxProcessOf("steady_cpu_benchmark.exe --floor");
  if (panelProcess.empty() || floorProcess.empty()) {
    bench::Row(what, "? (a process not found on the Linux side)", kTarget);
    return 1;
  }
  TakingTurns turns(panel.Window(), floor.WindowOf());
  if (!turns.Ready()) {
    bench::Row(what, "? (a window's thread could not be suspended)", kTarget);
    return 1;
  }
  // Each side's turn begins with the ticks that fell due while it waited;
  // they are let pass before its time is counted.
  const auto measure = [&](int which, const std::wstring& process) {
    turns.Run(which);
    Sleep(kSettleMilliseconds);
    return CpuPerSecond(process, server);
  };
  bench::Pairs pairs;
  for (int round = 0; round < kRounds; ++round) {
    // Every other pair the floor goes first, so that neither side always
    // follows the other.
    double panelCpu = 0;
    if (round % 2 == 0) panelCpu = measure(0, panelProcess);
    const double floorCpu = measure(1, floorProcess);
    if (round % 2 != 0) panelCpu = measure(0, panelProcess);
    pairs.Add(panelCpu, floorCpu);
  }
  bench::RatioRow(what, pairs, kTarget, bench::Unit::MillisecondsPerSecond);
  return 0;
}
