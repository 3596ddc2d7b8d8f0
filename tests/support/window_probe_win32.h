#pragma once
// Looking at windows through the Win32 API, for tests: texts, classes,
// places within the parent, children in z-order, a control by its design
// place.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "toolkit/win32/glass_button_view_win32.h"

namespace testing_support {

// The tooltip of a process that shows, or nullptr.
inline HWND ShownTooltipOf(HANDLE process) {
  const DWORD id = GetProcessId(process);
  for (HWND window = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window;
       window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == id && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// The face colour a glass button shows, as its window publishes it.
inline toolkit::Color GlassFaceOf(HWND button) {
  return static_cast<toolkit::Color>(reinterpret_cast<std::uintptr_t>(GetPropW(button, toolkit::win32::kFaceProperty)));
}

// Asked of the window itself: for a control of another process the window
// system would give only the text it was made with.
inline std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  // A window that is gone, or whose handle now names another, may answer
  // anything: no text then rather than a huge allocation.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length) || length > (1u << 24))
    return {};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                      &copied);
  // The text may change between the two messages, and under Wine the count
  // that comes back from another process can exceed what was copied: the
  // copy ends at its terminating null.
  text.resize(std::min<std::size_t>(copied, wcsnlen(text.data(), text.size())));
  return text;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The window's rectangle on the screen.
inline RECT RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Left, top, width, height within the parent's client area.
inline RECT PlaceOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

inline SIZE ClientSizeOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The top-level window of class `windowClass` that belongs to `process`.
inline HWND WindowOfProcess(const wchar_t* windowClass, DWORD process) {
  for (HWND window = FindWindowExW(nullptr, nullptr, windowClass, nullptr); window;
       window = FindWindowExW(nullptr, window, windowClass, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process) return window;
  }
  return nullptr;
}

// Direct children, top of the z-order first.
inline std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// The direct child of `parent` whose place in it starts at `left`, `top`.
inline HWND ChildAt(HWND parent, int left, int top) {
  for (HWND child : ChildrenOf(parent)) {
    const RECT place = PlaceOf(child);
    if (place.left == left && place.top == top) return child;
  }
  return nullptr;
}

// The control of the form's one panel whose design place is `left`, `top`.
inline HWND ControlAt(HWND form, int left, int top) { return ChildAt(GetWindow(form, GW_CHILD), left, top); }

// Whether a popup menu of `process` shows on the screen.
inline bool MenuShownBy(DWORD process) {
  for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
       menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(menu, &owner);
    if (owner == process && IsWindowVisible(menu)) return true;
  }
  return false;
}

}  // namespace testing_support
