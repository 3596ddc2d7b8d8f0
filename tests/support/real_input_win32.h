#pragma once
// Input as a user makes it: mouse presses and keystrokes through SendInput,
// which the window system turns into the messages a real press would give,
// double clicks and menu keys included.

#include <windows.h>

#include <chrono>
#include <initializer_list>
#include <string_view>

#include "tests/support/wait_win32.h"

namespace testing_support {

inline POINT CenterOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A mouse event at a point of the screen: `flags` with the point's move.
inline INPUT MouseAt(POINT screen, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

inline void MoveMouseTo(POINT screen) {
  INPUT move = MouseAt(screen, 0);
  SendInput(1, &move, sizeof move);
}

// Moves the pointer to a point of the screen and waits until it is there. A
// press sent at once may still land where the pointer was under Wine, so a
// short dwell follows the move on purpose.
inline void PointerTo(POINT screen) {
  const auto there = [&] {
    POINT at{};
    return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
  };
  if (there()) return;
  MoveMouseTo(screen);
  WaitUntil(there, std::chrono::milliseconds(1000));
  Sleep(100);
}

// One press and release of a mouse button at a point of the screen, once
// the pointer is there. The press and the release carry the point
// themselves: under Wine on X a pointer move of a moment ago can come back
// late from the X server and put the pointer where it was, and a bare press
// would then land there.
inline void PressAt(POINT screen, bool right = false) {
  PointerTo(screen);
  INPUT press[2] = {MouseAt(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
                    MouseAt(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
  SendInput(2, press, sizeof press[0]);
}

// A press on the middle of a window, as the user aims it: at the window's
// place now, with the window itself under the pointer. A window that moved
// is aimed at again; one that another covers is brought to the front first,
// so that the press reaches what the test means to press.
inline void PressOn(HWND window, bool right) {
  for (int tries = 0; tries < 5; ++tries) {
    const POINT center = CenterOf(window);
    PointerTo(center);
    const auto underPointer = [&] {
      const HWND found = WindowFromPoint(center);
      return found == window || IsChild(window, found);
    };
    if (!underPointer()) {
      SetForegroundWindow(GetAncestor(window, GA_ROOT));
      WaitUntil(underPointer, std::chrono::milliseconds(1000));
    }
    const POINT now = CenterOf(window);
    if (now.x == center.x && now.y == center.y && underPointer()) break;
  }
  PressAt(CenterOf(window), right);
}

inline void LeftClick(HWND window) { PressOn(window, false); }
inline void RightClick(HWND window) { PressOn(window, true); }

// A key pressed and released while `held` keys are held down.
inline void Keystroke(WORD key, std::initializer_list<WORD> held = {}) {
  const auto send = [](WORD k, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = k;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
  };
  for (WORD h : held) send(h, false);
  send(key, false);
  send(key, true);
  for (WORD h : held) send(h, true);
}

// Types digits and '.' key by key, as on the keyboard's top row.
inline void TypeNumber(std::wstring_view text) {
  for (wchar_t c : text) Keystroke(c == L'.' ? VK_OEM_PERIOD : static_cast<WORD>(c));
}

}  // namespace testing_support
