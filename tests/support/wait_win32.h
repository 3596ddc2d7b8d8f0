#pragma once
// Waiting for a condition with a timeout: the one way tests wait. Poll a
// condition rather than sleep a fixed time, so that a test is as quick as the
// program and still tolerant of a slow machine.

#include <windows.h>

#include <chrono>

namespace testing_support {

// Delivers this thread's messages until `done` holds or the time is up: for
// conditions that this thread's own windows bring about.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// Waits, without delivering messages, until `done` holds or the time is up:
// for conditions that another process or the window system brings about.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Sleep(5);
  }
  return true;
}

// Brings a window to the front and waits until the window system says so; a
// switch may pass through no window in front.
inline bool BringToFront(HWND window) {
  return PumpUntil(
      [&] {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
      },
      std::chrono::milliseconds(5000));
}

}  // namespace testing_support
