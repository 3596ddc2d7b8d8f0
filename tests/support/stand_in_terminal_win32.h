#pragma once
// A bare window of the terminal's class in front, so that the real panel
// takes its key, and the status values an expert would publish under it;
// the key is put back as it was when the window goes.

#include <windows.h>

#include <string>

#include "tests/support/raw_registry_win32.h"
#include "tests/support/user_values_win32.h"
#include "win32/handles_win32.h"

namespace testing_support {

class StandInTerminal {
 public:
  // The title is `key` + ": Demo"; the window lies at `left`, `top`.
  StandInTerminal(std::wstring key, int left, int top) : key_(std::move(key)), saved_(key_) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MetaQuotes::MetaTrader::4.00";
    RegisterClassExW(&windowClass);
    const std::wstring title = key_ + L": Demo";
    window_.reset(CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, left,
                                  top, 600, 400, nullptr, nullptr, windowClass.hInstance, nullptr));
    SetForegroundWindow(window_.get());
  }
  StandInTerminal(const StandInTerminal&) = delete;
  StandInTerminal& operator=(const StandInTerminal&) = delete;

  HWND Window() const { return window_.get(); }

  void Publish(const wchar_t* name, const std::wstring& value) const { WriteRawText(key_, name, value); }

 private:
  std::wstring key_;
  SavedKey saved_;  // the key goes back to what it held
  win32::unique_window window_;
};

}  // namespace testing_support
