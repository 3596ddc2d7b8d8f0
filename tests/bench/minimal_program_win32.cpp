// The floor of the panel's start-up: a static Win32 program that registers a
// class, makes one captioned window of the panel's style and size, paints a
// line of text and runs its message loop until closed. Nothing more.
#include "tests/bench/minimal_program_win32.h"

#include <windows.h>

#include "toolkit/win32/form_view_win32.h"
#include "win32/handles_win32.h"

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      const win32::PaintScope paint(window);
      constexpr wchar_t kLine[] = L"0.1 0.3 1 2 0";
      TextOutW(paint.dc(), 8, 8, kLine, static_cast<int>(std::size(kLine) - 1));
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = bench::kMinimalProgramClass;
  if (!RegisterClassExW(&windowClass)) return 1;
  RECT frame{0, 0, 175, 58};  // the panel's compact client area
  AdjustWindowRectEx(&frame, toolkit::win32::kFormStyle, FALSE, 0);
  const HWND window = CreateWindowExW(0, bench::kMinimalProgramClass, L"1.38553", toolkit::win32::kFormStyle,
                                      CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                      nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, showCommand);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
