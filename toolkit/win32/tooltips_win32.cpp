#include "toolkit/win32/tooltips_win32.h"

#include <algorithm>

#include "toolkit/win32/view_win32.h"

namespace toolkit::win32 {

void Tooltips::Add(HWND control, std::u16string_view hint) {
  tools_.push_back({control, TooltipTextOf(hint)});
  if (window_) AddTool(tools_.back());
}

void Tooltips::PointerArrived() {
  if (window_ || tools_.empty()) return;
  // No owner: the tooltip lives exactly as long as this object.
  window_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_,
                                nullptr));
  // A width limit makes the tooltip break lines; the screen's width breaks
  // them only where the hint does.
  SendMessageW(window_.get(), TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
  for (Tool& tool : tools_) AddTool(tool);
}

namespace {

// The tool of `control`, named as the tooltip knows it.
TTTOOLINFOW ToolOf(HWND control, wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  return tool;
}

}  // namespace

void Tooltips::AddTool(Tool& tool) {
  TTTOOLINFOW info = ToolOf(tool.control, tool.text.data());
  SendMessageW(window_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltips::Update(HWND control, std::u16string_view hint) {
  const auto tool = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.control == control; });
  if (tool == tools_.end()) return;
  tool->text = TooltipTextOf(hint);
  if (!window_) return;
  TTTOOLINFOW info = ToolOf(control, tool->text.data());
  SendMessageW(window_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltips::Remove(HWND control) {
  std::erase_if(tools_, [&](const Tool& t) { return t.control == control; });
  if (!window_) return;
  TTTOOLINFOW info = ToolOf(control, nullptr);
  SendMessageW(window_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

bool Tooltips::PlaceBelow(const NMHDR& notice, HWND form) const {
  if (notice.hwndFrom != window_.get() || notice.code != TTN_SHOW) return false;
  RECT frame;
  POINT cursor;
  if (!GetWindowRect(form, &frame) || !GetCursorPos(&cursor)) return false;
  SetWindowPos(window_.get(), HWND_TOPMOST, cursor.x, frame.bottom + 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

std::wstring TooltipTextOf(std::u16string_view hint) {
  const std::wstring text = WindowTextOf(hint);
  std::wstring lines;
  lines.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    lines += text[i];
    if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')) lines += L'\n';
  }
  return lines;
}

}  // namespace toolkit::win32
