#include "toolkit/win32/form_view_win32.h"

#include <utility>

#include "toolkit/win32/popup_menu_win32.h"
#include "toolkit/win32/repaint_counter_win32.h"

namespace toolkit::win32 {
namespace {

const wchar_t* FormClass(HINSTANCE instance) {
  static const ATOM registered = [instance] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&windowClass);
  }();
  return registered ? kFormWindowClass : nullptr;
}

SIZE OuterSizeOf(int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

::win32::unique_window CreateFormWindow(const Form& form, const ViewContext& context) {
  const SIZE outer = OuterSizeOf(form.ClientWidth(), form.ClientHeight());
  ::win32::unique_window window(CreateWindowExW(0, FormClass(context.instance), WindowTextOf(form.Caption()).c_str(),
                                                kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, nullptr,
                                                nullptr, context.instance, nullptr));
  // Close only: a fixed-size window has nothing to size, minimise or restore.
  if (const HMENU system = GetSystemMenu(window.get(), FALSE)) {
    for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
      DeleteMenu(system, command, MF_BYCOMMAND);
  }
  return window;
}

}  // namespace

FormView::FormView(Form& model, ViewContext& context, std::vector<Timer*> timers)
    : View(CreateFormWindow(model, context), model, context), form_(model) {
  context.menus.SetOwner(Handle());
  timers_.emplace(Handle(), std::move(timers));
  TakePlace();
  // The form knows its own window from the moment it has one, so that the
  // tracking never takes the panel itself for the terminal.
  if (Handle()) form_.SetHandle(reinterpret_cast<WindowHandle>(Handle()));
}

void FormView::ShowModel() {
  if (takingPlace_) return;
  if (ShowText(form_.Caption())) CountRepaint();  // the title bar is drawn anew
  ShowClientSize();
  ShowPlace();
}

void FormView::ShowClientSize() {
  RECT client;
  GetClientRect(Handle(), &client);
  if (client.right == form_.ClientWidth() && client.bottom == form_.ClientHeight()) return;
  const SIZE outer = OuterSizeOf(form_.ClientWidth(), form_.ClientHeight());
  SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormView::ShowPlace() {
  RECT frame;
  GetWindowRect(Handle(), &frame);
  if (frame.left == form_.Left() && frame.top == form_.Top()) return;
  SetWindowPos(Handle(), nullptr, form_.Left(), form_.Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormView::TakePlace() {
  RECT frame;
  GetWindowRect(Handle(), &frame);
  takingPlace_ = true;
  form_.SetLeft(frame.left);
  form_.SetTop(frame.top);
  takingPlace_ = false;
}

std::optional<LRESULT> FormView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RepaintCountMessage()) return static_cast<LRESULT>(RepaintCount());
  if (message == GdiCountMessage()) return LiveGdiObjects();
  switch (message) {
    case WM_WINDOWPOSCHANGED:
      if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE)) TakePlace();
      return std::nullopt;
    case WM_TIMER:
      if (timers_->Tick(wParam)) return 0;
      return std::nullopt;
    case WM_MEASUREITEM:
      if (Context().menus.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
      return std::nullopt;
    case WM_DRAWITEM:
      if (Context().menus.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      return std::nullopt;
    case WM_MOUSEACTIVATE:
      // Sent before the press activates the form: the window in front now
      // is the one the user was looking at.
      frontBeforePress_ = GetForegroundWindow();
      return std::nullopt;
    case WM_ACTIVATE:
      TellPressActivation(wParam, lParam);
      return OnActivate(wParam);
    case WM_CLOSE:
      if (form_.OnClose) form_.OnClose();
      CallDefault(message, wParam, lParam);
      PostQuitMessage(0);
      return 0;
    default:
      return std::nullopt;
  }
}

// The window in front before the form: activation raised it above every
// other window that is not topmost.
HWND FormView::FrontBelowTopmost() const {
  DWORD ours = 0;
  GetWindowThreadProcessId(Handle(), &ours);
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (!IsWindowVisible(window) || (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) continue;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != ours) return window;
  }
  return nullptr;
}

void FormView::TellPressActivation(WPARAM wParam, LPARAM lParam) {
  const HWND pressedFrom = std::exchange(frontBeforePress_, nullptr);
  // Any activation: under Wine a click may activate the form through the
  // window manager's focus change (WA_ACTIVE) before the click's own.
  if (LOWORD(wParam) == WA_INACTIVE || !form_.OnPressActivate) return;
  // The window that lost the activation, where the system tells it (under
  // Wine it does not for another process's window); else the one in front
  // when the press came; else, when that was already none during the
  // switch, the window the activation left on top of the others.
  HWND previous = reinterpret_cast<HWND>(lParam);
  if (!previous || previous == Handle()) previous = pressedFrom == Handle() ? nullptr : pressedFrom;
  if (!previous) previous = FrontBelowTopmost();
  form_.OnPressActivate(reinterpret_cast<WindowHandle>(previous));
}

std::optional<LRESULT> FormView::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
    return std::nullopt;
  }
  // Back to the control that had the focus, or at first to the first in the tab order.
  HWND target = lastFocus_ && IsChild(Handle(), lastFocus_) ? lastFocus_ : GetNextDlgTabItem(Handle(), nullptr, FALSE);
  if (!target) return std::nullopt;
  SetFocus(target);
  return 0;
}

bool FormView::ShowsContextMenuAt(POINT screen) const {
  if (screen.x == -1 && screen.y == -1) return true;
  // The title bar keeps the system menu.
  RECT client;
  GetClientRect(Handle(), &client);
  ScreenToClient(Handle(), &screen);
  return PtInRect(&client, screen);
}

}  // namespace toolkit::win32
