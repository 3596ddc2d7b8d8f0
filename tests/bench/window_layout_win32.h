#pragma once
// The windows of a running program as the start-up benchmark's design floor
// makes them again: class, class style, styles, place within the parent's
// client area, size, the text each shows and which one has the focus,
// parents before children and siblings in the order they were made. Written
// and read as UTF-8 lines.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct WindowShape {
  int parent = -1;  // index of the parent in the list, -1 for the top window
  UINT classStyle = 0;
  DWORD style = 0, exStyle = 0;
  RECT place{};  // left, top, width, height
  bool focused = false;
  std::wstring className, text;
};

namespace detail {

inline std::string Utf8(const std::wstring& text) {
  std::string out(text.size() * 3, '\0');
  out.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                 static_cast<int>(out.size()), nullptr, nullptr));
  return out;
}

inline std::wstring FromUtf8(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  out.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                 static_cast<int>(out.size())));
  return out;
}

// The text the window shows, asked of the window itself: an edit keeps its
// text to itself, so the window system's copy (GetWindowText from another
// process) would be empty and the floor's edits kinder than the panel's.
inline std::wstring TextOfWindow(HWND window) {
  std::wstring text(256, L'\0');
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           5000, &length))
    length = 0;
  text.resize(std::min<std::size_t>(length, text.size()));
  return text;
}

inline void Walk(HWND window, int parent, HWND focus, std::vector<WindowShape>& shapes) {
  WindowShape shape;
  shape.parent = parent;
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  shape.className = name;
  shape.classStyle = GetClassLongW(window, GCL_STYLE);
  shape.style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  shape.exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  RECT rect{};
  GetWindowRect(window, &rect);
  if (parent >= 0) MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  shape.place = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  shape.text = TextOfWindow(window);
  shape.focused = window == focus;
  shapes.push_back(shape);
  const int self = static_cast<int>(shapes.size()) - 1;
  // The last in z-order was made first.
  for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV))
    Walk(child, self, focus, shapes);
}

}  // namespace detail

inline std::vector<WindowShape> LayoutOf(HWND top) {
  std::vector<WindowShape> shapes;
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &thread);
  detail::Walk(top, -1, thread.hwndFocus, shapes);
  return shapes;
}

inline bool WriteLayout(const std::wstring& file, const std::vector<WindowShape>& shapes) {
  FILE* out = _wfopen(file.c_str(), L"wb");
  if (!out) return false;
  for (const WindowShape& s : shapes)
    std::fprintf(out, "%d %u %lu %lu %ld %ld %ld %ld %d %s\t%s\n", s.parent, s.classStyle, s.style, s.exStyle,
                 s.place.left, s.place.top, s.place.right, s.place.bottom, s.focused ? 1 : 0,
                 detail::Utf8(s.className).c_str(), detail::Utf8(s.text).c_str());
  return std::fclose(out) == 0;
}

inline std::vector<WindowShape> ReadLayout(const std::wstring& file) {
  std::vector<WindowShape> shapes;
  FILE* in = _wfopen(file.c_str(), L"rb");
  if (!in) return shapes;
  char line[2048];
  while (std::fgets(line, sizeof line, in)) {
    WindowShape s;
    int used = 0, focused = 0;
    if (std::sscanf(line, "%d %u %lu %lu %ld %ld %ld %ld %d %n", &s.parent, &s.classStyle, &s.style, &s.exStyle,
                    &s.place.left, &s.place.top, &s.place.right, &s.place.bottom, &focused, &used) < 9)
      break;
    s.focused = focused != 0;
    std::string rest(line + used);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
    const std::size_t tab = rest.find('\t');
    s.className = detail::FromUtf8(rest.substr(0, tab));
    s.text = tab == std::string::npos ? L"" : detail::FromUtf8(rest.substr(tab + 1));
    shapes.push_back(s);
  }
  std::fclose(in);
  return shapes;
}

}  // namespace bench
