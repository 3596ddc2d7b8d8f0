#include "sim/terminal_window_win32.h"

#include <algorithm>
#include <string>

#include "core/win32_text.h"
#include "sim/publication.h"
#include "tracking/tracking_tick.h"

namespace sim {
namespace {

constexpr wchar_t kPaneClass[] = L"TerminalSimPane";
constexpr wchar_t kHolderClass[] = L"TerminalSimHolder";
constexpr int kHeaderHeight = 20;
constexpr int kBarHeight = 24;
constexpr int kStatusHeight = 22;
constexpr int kLogHeight = 170;
constexpr int kColumnWidth = 300;
constexpr int kQuotesHeight = 96;
constexpr int kLogLines = 500;
constexpr UINT kPauseCommand = 1001;
// Posted to the main window: the log lines written meanwhile are shown.
constexpr UINT kShowLogMessage = WM_APP + 1;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

std::wstring MainClass() { return core::ToWide(tracking::kTerminalClass); }

std::u16string Whole(std::int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

void FillFirstChild(HWND window, int top) {
  RECT client;
  GetClientRect(window, &client);
  if (HWND child = GetWindow(window, GW_CHILD))
    MoveWindow(child, 0, top, client.right, std::max<int>(client.bottom - top, 0), TRUE);
}

// A pane: its title in a header strip, its one child below it.
LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      FillFirstChild(window, kHeaderHeight);
      return 0;
    case WM_PAINT: {
      const win32::PaintScope paint(window);
      const HDC dc = paint.dc();
      RECT header;
      GetClientRect(window, &header);
      header.bottom = kHeaderHeight;
      FillRect(dc, &header, GetSysColorBrush(COLOR_INACTIVECAPTION));
      wchar_t title[128] = {};
      GetWindowTextW(window, title, 128);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
      const win32::ScopedSelection font(dc, GetStockObject(DEFAULT_GUI_FONT));
      header.left += 6;
      DrawTextW(dc, title, -1, &header, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The workspace and the chart frame: each is filled by its one child.
LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    FillFirstChild(window, 0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Register(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

HWND Child(HINSTANCE instance, const wchar_t* className, std::u16string_view text, DWORD style, HWND parent) {
  const std::wstring wide = core::ToWide(text);
  HWND child =
      CreateWindowExW(0, className, wide.c_str(), kChildStyle | style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return child;
}

void SetTextIfChanged(HWND window, std::u16string_view text) {
  const std::wstring wanted = core::ToWide(text);
  const int length = GetWindowTextLengthW(window);
  std::wstring current(length + 1, L'\0');
  current.resize(GetWindowTextW(window, current.data(), length + 1));
  if (current != wanted) SetWindowTextW(window, wanted.c_str());
}

std::u16string TimeNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[16];
  wsprintfW(text, L"%02u:%02u:%02u.%03u", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  return core::FromWide(text);
}

std::u16string OrderLine(const Order& order) {
  std::u16string line(u"#");
  line += Whole(order.ticket) + u"  " + SideText(order.side) + u" " + LotText(order.lot) + u" at " +
          PriceText(order.openPrice);
  if (order.stopLoss) line += u"  SL " + PriceText(order.stopLoss);
  if (order.takeProfit) line += u"  TP " + PriceText(order.takeProfit);
  return line;
}

}  // namespace

TerminalWindow::TerminalWindow(HINSTANCE instance, const Options& options, const Broker& broker, std::u16string symbol)
    : broker_(broker), symbol_(std::move(symbol)), publishMs_(options.publishMs), paused_(options.paused) {
  content_.broker = &broker;
  content_.symbol = symbol_;
  const std::wstring mainClass = MainClass();
  Register(instance, mainClass.c_str(), MainProc, COLOR_BTNFACE);
  Register(instance, kPaneClass, PaneProc, COLOR_WINDOW);
  Register(instance, kHolderClass, HolderProc, COLOR_APPWORKSPACE);
  RegisterChartView(instance);
  const std::wstring title = core::ToWide(options.title);
  main_.reset(CreateWindowExW(0, mainClass.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, options.x,
                              options.y, options.width, options.height, nullptr, nullptr, instance, this));
  if (!main_) return;
  CreateMenuBar();
  CreateChildren(instance);
  Layout();
}

void TerminalWindow::Show() {
  ShowWindow(main_.get(), SW_SHOWNORMAL);
  Refresh();
}

void TerminalWindow::CreateMenuBar() {
  HMENU bar = CreateMenu();
  expertMenu_ = CreatePopupMenu();
  AppendMenuW(expertMenu_, MF_STRING, kPauseCommand, L"&Pause the expert");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(expertMenu_), L"&Expert");
  SetMenu(main_.get(), bar);
  SetPaused(paused_);
}

void TerminalWindow::SetPaused(bool paused) {
  paused_ = paused;
  ModifyMenuW(expertMenu_, kPauseCommand, MF_BYCOMMAND | MF_STRING, kPauseCommand,
              paused ? L"&Resume the expert" : L"&Pause the expert");
  if (chart_) Note(paused ? u"expert paused: it takes no commands and publishes nothing" : u"expert resumed");
  if (status_) Refresh();
}

void TerminalWindow::CreateChildren(HINSTANCE instance) {
  children_[0] = Child(instance, L"STATIC", u"  terminal-sim: a stand-in terminal for the order panel", SS_CENTERIMAGE,
                       main_.get());
  children_[1] = Child(instance, L"STATIC", u"  the expert's timer: every " + Whole(publishMs_) + u" ms",
                       SS_CENTERIMAGE, main_.get());
  children_[2] = Child(instance, kPaneClass, u"Quotes", 0, main_.get());
  quotes_ = Child(instance, L"STATIC", u"", SS_LEFT, children_[2]);
  children_[3] = Child(instance, kPaneClass, u"Open orders", 0, main_.get());
  orders_ = Child(instance, L"LISTBOX", u"", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, children_[3]);
  children_[4] = Child(instance, kPaneClass, u"Experts log", 0, main_.get());
  log_ = Child(instance, L"LISTBOX", u"", WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, children_[4]);
  SendMessageW(log_, LB_SETHORIZONTALEXTENT, 2000, 0);
  children_[5] = Child(instance, L"STATIC", u"", SS_SUNKEN | SS_CENTERIMAGE, main_.get());
  status_ = children_[5];
  children_[6] = Child(instance, kHolderClass, u"", 0, main_.get());
  chartFrame_ = Child(instance, kHolderClass, symbol_ + u",H1", WS_CAPTION, children_[6]);
  chart_ = CreateChartView(instance, chartFrame_, &content_);
  // The panel walks the children in z-order; pin that order rather than
  // rely on where the system puts each new child.
  SetWindowPos(children_[0], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (std::size_t i = 1; i < children_.size(); ++i)
    SetWindowPos(children_[i], children_[i - 1], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TerminalWindow::Layout() {
  RECT client;
  GetClientRect(main_.get(), &client);
  const int width = client.right;
  const int height = client.bottom;
  const int middleTop = 2 * kBarHeight;
  const int middleBottom = std::max(height - kStatusHeight - kLogHeight, middleTop + kQuotesHeight);
  MoveWindow(children_[0], 0, 0, width, kBarHeight, TRUE);
  MoveWindow(children_[1], 0, kBarHeight, width, kBarHeight, TRUE);
  MoveWindow(children_[2], 0, middleTop, kColumnWidth, kQuotesHeight, TRUE);
  MoveWindow(children_[3], 0, middleTop + kQuotesHeight, kColumnWidth, middleBottom - middleTop - kQuotesHeight, TRUE);
  MoveWindow(children_[4], 0, middleBottom, width, kLogHeight, TRUE);
  MoveWindow(children_[5], 0, middleBottom + kLogHeight, width, kStatusHeight, TRUE);
  MoveWindow(children_[6], kColumnWidth, middleTop, std::max(width - kColumnWidth, 0), middleBottom - middleTop, TRUE);
}

LRESULT CALLBACK TerminalWindow::MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<TerminalWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      if (self && self->chart_) self->Layout();
      return 0;
    case WM_COMMAND:
      if (self && LOWORD(wParam) == kPauseCommand) self->SetPaused(!self->paused_);
      return 0;
    case kShowLogMessage:
      if (self) self->ShowPendingLines();
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {640, 480};
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TerminalWindow::Log(std::u16string_view line, bool onChart) {
  AddLine(TimeNow() + u"  " + std::u16string(line));
  if (!onChart) return;
  content_.lastHappening = line;
  InvalidateRect(chart_, nullptr, FALSE);
}

void TerminalWindow::ShowComment(std::u16string_view text) {
  if (text == comment_) return;
  comment_ = text;
  Refresh();
}

void TerminalWindow::Note(std::u16string_view text) { AddLine(TimeNow() + u"  " + std::u16string(text)); }

// A terminal writes its journal on a thread of its own, never in the way of
// the expert: a line scrolled into the list box at once costs milliseconds
// under Wine, several times per command. Lines wait for the expert's event
// to end and go in together.
void TerminalWindow::AddLine(std::u16string_view line) {
  if (pendingLines_.empty()) PostMessageW(main_.get(), kShowLogMessage, 0, 0);
  pendingLines_.push_back(core::ToWide(line));
}

void TerminalWindow::ShowPendingLines() {
  if (pendingLines_.empty()) return;
  SendMessageW(log_, WM_SETREDRAW, FALSE, 0);
  for (const std::wstring& line : pendingLines_)
    SendMessageW(log_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  pendingLines_.clear();
  while (SendMessageW(log_, LB_GETCOUNT, 0, 0) > kLogLines) SendMessageW(log_, LB_DELETESTRING, 0, 0);
  SendMessageW(log_, LB_SETTOPINDEX, SendMessageW(log_, LB_GETCOUNT, 0, 0) - 1, 0);
  SendMessageW(log_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(log_, nullptr, TRUE);
}

void TerminalWindow::Refresh() {
  const Quote quote = broker_.quote();
  SetTextIfChanged(quotes_, u"  " + symbol_ + u"\r\n  bid     " + PriceText(quote.bid) + u"\r\n  ask     " +
                                PriceText(quote.ask) + u"\r\n  spread  " + Whole(quote.ask - quote.bid));
  const Book& book = broker_.book();
  SetTextIfChanged(status_, std::u16string(paused_ ? u"  expert paused" : u"  expert running") + u"    " +
                                Whole(book.Orders().size()) + u" open orders    buy " + LotText(book.Total(Side::Buy)) +
                                u"    sell " + LotText(book.Total(Side::Sell)) + u"    profit " +
                                MoneyText(book.FloatingCents(quote)) + u"    closed " + MoneyText(book.ClosedCents()) +
                                u"    " + comment_);
  RefreshOrders();
  InvalidateRect(chart_, nullptr, FALSE);
}

void TerminalWindow::RefreshOrders() {
  if (broker_.book().Revision() == shownRevision_) return;
  shownRevision_ = broker_.book().Revision();
  SendMessageW(orders_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(orders_, LB_RESETCONTENT, 0, 0);
  for (const Order& order : broker_.book().Orders()) {
    const std::wstring line = core::ToWide(OrderLine(order));
    SendMessageW(orders_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SendMessageW(orders_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(orders_, nullptr, TRUE);
}

}  // namespace sim
