#include "toolkit/win32/text_views_win32.h"

#include <algorithm>

#include "toolkit/win32/offscreen_canvas_win32.h"

namespace toolkit::win32 {
namespace {

// Where `text` shows: a label grows to fit its caption in the form's font.
// The caption is measured on the form's canvas, which needs no window, so the
// label's window is made at its size at once, and a new caption costs no
// window's DC.
Bounds BoundsShown(const CaptionedControl& text, ViewContext& context) {
  Bounds bounds = text.GetBounds();
  if (text.Kind() != ControlKind::Label) return bounds;
  const HDC dc = context.canvas.Measuring();
  if (!dc) return bounds;
  const std::wstring shown = WindowTextOf(text.Caption());
  RECT extent{0, 0, 0, 0};
  {
    const ::win32::ScopedSelection font(dc, context.formFont);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &extent, DT_CALCRECT | DT_LEFT);
  }
  bounds.width = std::max<int>(bounds.width, extent.right);
  bounds.height = std::max<int>(bounds.height, extent.bottom);
  return bounds;
}

}  // namespace

TextView::TextView(CaptionedControl& model, HWND parent, ViewContext& context)
    : View(CreateChildWindow(L"STATIC", SS_LEFT, 0, model, model.Caption(), parent, context,
                             BoundsShown(model, context)),
           model, context),
      text_(model) {}

void TextView::ShowModel() {
  ShowText(text_.Caption());
  View::ShowModel();
}

Bounds TextView::ShownBounds() const { return BoundsShown(text_, Context()); }

}  // namespace toolkit::win32
