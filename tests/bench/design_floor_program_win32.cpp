// The design floor of the panel's start-up: the panel's own windows, as the
// start-up benchmark read them from a running panel (the file named on the
// command line), made again and shown with no behaviour. The same classes
// (the panel's own registered with the default procedure), class styles,
// styles, places, sizes and texts, in the order the panel made them, with
// the same manifest, and the focus where the design puts it at start (the
// window that had it in the panel); no fonts, settings, timers or painting
// of its own.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/bench/window_layout_win32.h"

namespace {

LRESULT CALLBACK TopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

bool EnsureClass(HINSTANCE instance, const bench::WindowShape& shape, bool top) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExW(nullptr, shape.className.c_str(), &known) ||
      GetClassInfoExW(instance, shape.className.c_str(), &known))
    return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = shape.classStyle;
  windowClass.lpfnWndProc = top ? TopProcedure : DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = shape.className.c_str();
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
  std::wstring file = commandLine;  // the file's name, in quotes
  if (file.size() >= 2 && file.front() == L'"' && file.back() == L'"') file = file.substr(1, file.size() - 2);
  const std::vector<bench::WindowShape> shapes = bench::ReadLayout(file);
  if (shapes.empty()) return 1;
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  std::vector<HWND> made;
  HWND focus = nullptr;
  for (const bench::WindowShape& shape : shapes) {
    const bool top = shape.parent < 0;
    if (!EnsureClass(instance, shape, top)) return 1;
    const HWND parent = top ? nullptr : made[shape.parent];
    const HWND window = CreateWindowExW(shape.exStyle, shape.className.c_str(), shape.text.c_str(),
                                        top ? shape.style & ~WS_VISIBLE : shape.style,
                                        top ? CW_USEDEFAULT : shape.place.left, top ? CW_USEDEFAULT : shape.place.top,
                                        shape.place.right, shape.place.bottom, parent, nullptr, instance, nullptr);
    if (!window) return 1;
    made.push_back(window);
    if (shape.focused) focus = window;
  }
  ShowWindow(made.front(), showCommand);
  if (focus) SetFocus(focus);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
