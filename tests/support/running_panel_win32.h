#pragma once
// The real orderpanel.exe, started from beside the test program, with its
// form window found; closed again at the end. The account's own values of the
// panel are set aside while it runs and put back once it ended.

#include <windows.h>

#include <string>

#include "tests/support/child_process_win32.h"
#include "tests/support/user_values_win32.h"
#include "tests/support/window_probe_win32.h"
#include "toolkit/win32/form_view_win32.h"

namespace testing_support {

class RunningPanel {
 public:
  RunningPanel()
      : process_(L"orderpanel.exe", L""), window_(process_.WaitForWindow(toolkit::win32::kFormWindowClass)) {}
  RunningPanel(const RunningPanel&) = delete;
  RunningPanel& operator=(const RunningPanel&) = delete;
  // Closed as a user closes it, so that it stores its settings; ended if it
  // does not close.
  ~RunningPanel() { process_.CloseAndWait(window_); }

  HWND Window() const { return window_; }
  HANDLE Process() const { return process_.Handle(); }

  HWND ControlAt(int left, int top) const { return testing_support::ControlAt(window_, left, top); }

  // Opens the form's context menu on `target` and chooses its `index`-th
  // item by keyboard: the menu's own loop takes the keys from the queue.
  void ChooseFromContextMenu(HWND target, int index) const {
    RECT rect;
    GetWindowRect(target, &rect);
    PostMessageW(target, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), MAKELPARAM(rect.left + 2, rect.top + 2));
    for (int i = 0; i <= index; ++i) PostMessageW(target, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
  }

 private:
  PanelValuesSetAside values_;  // first made, last gone: after the panel's own close
  ChildProcess process_;
  HWND window_ = nullptr;
};

}  // namespace testing_support
