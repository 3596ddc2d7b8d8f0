// Start-up of the real panel against a minimal program: from CreateProcess
// until the new process is idle for input (its window made, shown, painted
// and its loop waiting), warm, as interleaved pairs; and the size of the
// panel's program. Prints table rows; run by ./bench in a Wine session.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "tests/bench/bench_support_win32.h"
#include "tests/bench/minimal_program_win32.h"
#include "tests/support/child_process_win32.h"
#include "tests/support/terminal_sim_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"
#include "toolkit/win32/form_view_win32.h"

namespace {

constexpr int kPairs = 21;
constexpr const char* kWhat = "start-up to input idle / minimal program";
constexpr const char* kTarget = "at most 1.5";

// Microseconds from CreateProcess to input idle of `program` (beside this one), whose window of
// `windowClass` is closed again before it returns; nothing when it failed.
std::optional<double> StartToInputIdle(const std::wstring& program, const wchar_t* windowClass) {
  const double start = bench::NowMicroseconds();
  const testing_support::ChildProcess process(program, L"");
  if (!process) return std::nullopt;
  const bool idle = WaitForInputIdle(process.Handle(), 10000) == 0;
  const double took = bench::NowMicroseconds() - start;
  HWND window = nullptr;
  testing_support::WaitUntil([&] { return (window = process.WindowOf(windowClass)); });
  process.CloseAndWait(window, 10000);
  if (!idle || !window) return std::nullopt;
  return took;
}

// The program as shipped: a static exe, nothing else to install.
void SizeRow(const std::wstring& program) {
  WIN32_FILE_ATTRIBUTE_DATA file{};
  char figure[32] = "? (not found)";
  if (GetFileAttributesExW(program.c_str(), GetFileExInfoStandard, &file))
    std::snprintf(figure, sizeof figure, "%lu KB", file.nFileSizeLow / 1024);
  bench::Row("orderpanel.exe size", figure, "at most 1536 KB");
}

}  // namespace

int wmain() {
  const std::wstring panel = testing_support::BesideThisProgram(L"orderpanel.exe");
  const auto startPanel = [] { return StartToInputIdle(L"orderpanel.exe", toolkit::win32::kFormWindowClass); };
  const auto startMinimal = [] { return StartToInputIdle(L"minimal_program.exe", bench::kMinimalProgramClass); };
  // Warm: Wine's services, the programs' files and the panel's stored settings.
  startPanel(), startMinimal();
  bench::Pairs pairs;
  for (int pair = 0; pair < kPairs; ++pair) {
    const auto measured = startPanel();
    const auto floor = startMinimal();
    if (!measured || !floor) {
      bench::Row(kWhat, measured ? "? (the minimal program never idled)" : "? (the panel never idled)", kTarget);
      return 1;
    }
    pairs.Add(*measured, *floor);
  }
  bench::RatioRow(kWhat, pairs, kTarget, bench::Unit::Milliseconds);
  SizeRow(panel);
  return 0;
}
