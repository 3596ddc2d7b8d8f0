#pragma once
// The stand-in terminal for tests: terminal-sim.exe started from beside the
// test program, and the exchange key it trades under.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "core/registry_store_win32.h"
#include "core/win32_text.h"
#include "tests/support/child_process_win32.h"
#include "tests/support/raw_registry_win32.h"
#include "tests/support/real_input_win32.h"
#include "tests/support/user_values_win32.h"
#include "tests/support/wait_win32.h"
#include "tests/support/window_probe_win32.h"
#include "tracking/tracking_tick.h"

namespace testing_support {

// An account number of this test process's own, so that tests running side
// by side never share a key.
inline std::wstring AccountOf(int tag) { return std::to_wstring(GetCurrentProcessId() * 10 + tag); }

// One running simulator; closed (or, failing that, ended) when it goes.
class Simulator {
 public:
  // `options`: the command line after the program's name.
  // Shown once its whole tree is built.
  explicit Simulator(const std::wstring& options)
      : process_(L"terminal-sim.exe", options), window_(process_.WaitForWindow(WindowClass().c_str())) {}
  static std::wstring TitleOf(const std::wstring& account) { return account + L": Demo-Server - EURUSD,H1"; }
  static Simulator OfAccount(const std::wstring& account, const std::wstring& more = L"") {
    return Simulator(L"--account " + account + L" --tick-ms 0 " + more);
  }
  ~Simulator() { Close(); }
  Simulator(Simulator&& other) noexcept
      : process_(std::move(other.process_)), window_(std::exchange(other.window_, nullptr)) {}
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  HWND window() const { return window_; }

  // The first child of the first child of the seventh child of the main window.
  HWND Chart() const {
    HWND step = GetWindow(window_, GW_CHILD);
    for (int i = 0; i < 6 && step; ++i) step = GetWindow(step, GW_HWNDNEXT);
    if (step) step = GetWindow(step, GW_CHILD);
    return step ? GetWindow(step, GW_CHILD) : nullptr;
  }

  // Asks the window to close; true when the process then ended by itself.
  bool Close() { return process_.CloseAndWait(std::exchange(window_, nullptr)); }

 private:
  static std::wstring WindowClass() { return core::ToWide(tracking::kTerminalClass); }

  ChildProcess process_;
  HWND window_ = nullptr;
};

// The Expert menu's one item, chosen as a user does: Alt+E, then Enter once
// the menu shows. It pauses a running expert and resumes a paused one. False
// when the menu never showed.
inline bool ChooseFromExpertMenu(const Simulator& simulator) {
  if (!BringToFront(simulator.window())) return false;  // the keys go to the window in front
  Keystroke('E', {VK_MENU});
  DWORD process = 0;
  GetWindowThreadProcessId(simulator.window(), &process);
  if (!PumpUntil([&] { return MenuShownBy(process); })) return false;
  Keystroke(VK_RETURN);
  return true;
}

// The exchange key of one simulator, emptied for the test and put back as it
// was after it. The empty key is the root of HKEY_CURRENT_USER: there only the
// exchange's own values go, never the whole tree.
class Exchange {
 public:
  explicit Exchange(const std::wstring& key) : key_(key) {
    if (key_.empty()) {
      root_.emplace(ExchangeValueNames());
      root_->Clear();
    } else {
      saved_.emplace(key_);
      DeleteTree(key_);
    }
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  std::u16string Read(std::u16string_view name) { return store_.ReadIniReg(core::FromWide(key_), name); }
  void Write(std::u16string_view name, std::u16string_view value) {
    store_.WriteIniReg(core::FromWide(key_), name, value);
  }
  void Remove(const std::wstring& name) { DeleteValue(key_, name); }
  // Writes a command as the panel does and waits until the expert took it.
  bool Send(std::u16string_view command) {
    Write(u"prikaz", command);
    return WaitUntil([&] { return Read(u"prikaz").empty(); });
  }
  bool Shows(std::u16string_view name, std::u16string_view expected,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    return WaitUntil([&] { return Read(name) == expected; }, timeout);
  }

 private:
  std::wstring key_;
  std::optional<SavedKey> saved_;
  std::optional<SavedRootValues> root_;
  core::RegistryStore store_;
};

}  // namespace testing_support
