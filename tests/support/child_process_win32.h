#pragma once
// A program that a test starts: its process, its top-level window, and its
// end. Whatever still runs when the owner goes is ended, so that no test
// leaves a program behind.

#include <windows.h>

#include <string>

#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"
#include "win32/handles_win32.h"

namespace testing_support {

// The folder of the running test program: the programs under test lie beside it.
inline std::wstring BesideThisProgram(const std::wstring& name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + name;
}

class ChildProcess {
 public:
  ChildProcess() = default;
  // `program` beside this one, with `options` after its name.
  ChildProcess(const std::wstring& program, const std::wstring& options)
      : process_(win32::StartProcess(L"\"" + BesideThisProgram(program) + L"\"" +
                                     (options.empty() ? L"" : L" " + options))) {}
  ChildProcess(ChildProcess&&) = default;
  ChildProcess& operator=(ChildProcess&&) = default;
  ~ChildProcess() {
    if (process_ && !Ended(0)) {
      TerminateProcess(Handle(), 1);
      WaitForSingleObject(Handle(), 5000);
    }
  }

  explicit operator bool() const { return static_cast<bool>(process_); }
  HANDLE Handle() const { return process_.process.get(); }
  DWORD Id() const { return process_.id; }

  // Its top-level window of `windowClass`, or null.
  HWND WindowOf(const wchar_t* windowClass) const { return process_ ? WindowOfProcess(windowClass, Id()) : nullptr; }
  // Waits for its window of `windowClass` to show; null when it does not.
  HWND WaitForWindow(const wchar_t* windowClass) const {
    HWND window = nullptr;
    if (process_) WaitUntil([&] { return (window = WindowOf(windowClass)) && IsWindowVisible(window); });
    return window;
  }

  bool Ended(DWORD milliseconds) const {
    return process_ && WaitForSingleObject(Handle(), milliseconds) == WAIT_OBJECT_0;
  }
  // Asks `window` to close as a user would; true when the process then ended
  // by itself within `milliseconds` and with exit code 0.
  bool CloseAndWait(HWND window, DWORD milliseconds = 5000) const {
    if (!process_) return false;
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = STILL_ACTIVE;
    return Ended(milliseconds) && GetExitCodeProcess(Handle(), &code) && code == 0;
  }

 private:
  win32::unique_process process_;
};

}  // namespace testing_support
