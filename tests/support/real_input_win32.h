#pragma once
// Input as a user makes it: mouse presses and keystrokes through SendInput,
// which the window system turns into the messages a real press would give,
// double clicks and menu keys included.

#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace testing_support {

inline POINT CenterOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

inline void MoveMouseTo(POINT screen) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof move);
}

// One press and release of a mouse button at a point of the screen. The
// pointer gets there first: a press sent along with the move may land where
// the pointer was.
inline void PressAt(POINT screen, bool right = false) {
  POINT at{};
  GetCursorPos(&at);
  if (at.x != screen.x || at.y != screen.y) {
    MoveMouseTo(screen);
    for (int i = 0; i < 100 && GetCursorPos(&at) && (at.x != screen.x || at.y != screen.y); ++i) Sleep(10);
    Sleep(100);
  }
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, press, sizeof press[0]);
}

// A press on the middle of a window, taken again should the window move
// while the pointer gets there.
inline void PressOn(HWND window, bool right) {
  POINT center = CenterOf(window);
  for (int tries = 0; tries < 5; ++tries) {
    POINT at{};
    if (GetCursorPos(&at) && at.x == center.x && at.y == center.y) break;  // a press again
    MoveMouseTo(center);
    for (int i = 0; i < 100 && GetCursorPos(&at) && (at.x != center.x || at.y != center.y); ++i) Sleep(10);
    Sleep(100);
    const POINT now = CenterOf(window);
    if (now.x == center.x && now.y == center.y) break;
    center = now;
  }
  PressAt(center, right);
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
