// Start-up of the real panel against its design floor (a program that makes
// the panel's very windows and shows them, with no behaviour) and against a
// minimal program: from CreateProcess until the new process is idle for input
// (its window made, shown, painted and its loop waiting), warm, as
// interleaved pairs; and the size of the panel's program. Prints table rows;
// run by ./bench in a Wine session.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "tests/bench/bench_support_win32.h"
#include "tests/bench/minimal_program_win32.h"
#include "tests/bench/window_layout_win32.h"
#include "tests/support/child_process_win32.h"
#include "tests/support/terminal_sim_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"
#include "toolkit/win32/form_view_win32.h"

namespace {

constexpr int kPairs = 21;
constexpr const char* kWhat = "start-up to input idle / minimal program";
constexpr const char* kTarget = "for contrast";
constexpr const char* kFloorWhat = "start-up to input idle / its windows alone";
constexpr const char* kFloorTarget = "at most 1.1";

// Microseconds from CreateProcess to input idle of `program` (beside this one), whose window of
// `windowClass` is closed again before it returns; nothing when it failed.
std::optional<double> StartToInputIdle(const std::wstring& program, const wchar_t* windowClass,
                                       const std::wstring& options = L"") {
  const double start = bench::NowMicroseconds();
  const testing_support::ChildProcess process(program, options);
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

// The panel's windows, read from a started panel into a file for the floor.
std::optional<std::wstring> PanelLayoutFile() {
  const testing_support::ChildProcess process(L"orderpanel.exe", L"");
  HWND window = nullptr;
  if (!process ||
      !testing_support::WaitUntil([&] { return (window = process.WindowOf(toolkit::win32::kFormWindowClass)); }))
    return std::nullopt;
  WaitForInputIdle(process.Handle(), 10000);
  const auto layout = bench::LayoutOf(window);
  process.CloseAndWait(window, 10000);
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  const std::wstring file = std::wstring(folder) + L"panel-layout.txt";
  if (!bench::WriteLayout(file, layout)) return std::nullopt;
  return file;
}

// Interleaved pairs of the panel's start and `floor`'s, as one row.
template <typename Floor>
bool PairsRow(const char* what, const char* target, Floor floor) {
  const auto startPanel = [] { return StartToInputIdle(L"orderpanel.exe", toolkit::win32::kFormWindowClass); };
  // Warm: Wine's services, the programs' files and the panel's stored settings.
  startPanel(), floor();
  bench::Pairs pairs;
  for (int pair = 0; pair < kPairs; ++pair) {
    const auto measured = startPanel();
    const auto floorTook = floor();
    if (!measured || !floorTook) {
      bench::Row(what, measured ? "? (the floor never idled)" : "? (the panel never idled)", target);
      return false;
    }
    pairs.Add(*measured, *floorTook);
  }
  bench::RatioRow(what, pairs, target, bench::Unit::Milliseconds);
  return true;
}

}  // namespace

int wmain() {
  const std::wstring panel = testing_support::BesideThisProgram(L"orderpanel.exe");
  const auto layout = PanelLayoutFile();
  const bool floorRow =
      layout ? PairsRow(kFloorWhat, kFloorTarget,
                        [&] {
                          return StartToInputIdle(L"design_floor_program.exe", toolkit::win32::kFormWindowClass,
                                                  L"\"" + *layout + L"\"");
                        })
             : (bench::Row(kFloorWhat, "? (the panel's windows could not be read)", kFloorTarget), false);
  const bool minimalRow =
      PairsRow(kWhat, kTarget, [] { return StartToInputIdle(L"minimal_program.exe", bench::kMinimalProgramClass); });
  SizeRow(panel);
  return floorRow && minimalRow ? 0 : 1;
}
