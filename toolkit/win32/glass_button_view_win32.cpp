#include "toolkit/win32/glass_button_view_win32.h"

#include <cstdint>

#include "toolkit/win32/fonts_win32.h"
#include "toolkit/win32/glass_paint_win32.h"
#include "toolkit/win32/offscreen_canvas_win32.h"
#include "toolkit/win32/repaint_counter_win32.h"

namespace toolkit::win32 {

GlassButtonView::GlassButtonView(GlassButton& model, HWND parent, ViewContext& context)
    : View(CreateChildWindow(L"BUTTON", BS_OWNERDRAW, 0, model, model.Caption(), parent, context), model, context),
      button_(model) {
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(context.fonts.Get(model.CaptionFont())), FALSE);
  ShowFace();
}

GlassButtonView::~GlassButtonView() { RemovePropW(Handle(), kFaceProperty); }

void GlassButtonView::ShowModel() {
  View::ShowModel();
  // The button redraws itself for a new text; new colours alone need a word.
  const bool redrawn = ShowText(button_.Caption());
  if (shownColors_ == button_.Colors()) return;
  ShowFace();
  if (!redrawn) InvalidateRect(Handle(), nullptr, FALSE);
}

void GlassButtonView::ShowFace() {
  shownColors_ = button_.Colors();
  SetPropW(Handle(), kFaceProperty, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(shownColors_.face)));
}

std::optional<LRESULT> GlassButtonView::OnParentNotice(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    button_.Click();
    return 0;
  }
  return std::nullopt;
}

std::optional<LRESULT> GlassButtonView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the drawing covers every pixel
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button turns the second press of a double click into
      // a double-click notice and no click. Every press is one order, so it
      // is pressed like any other: shown down, clicked on release.
      return CallDefault(WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE:
      if (!hot_) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&leave);
        SetHot(true);
      }
      return std::nullopt;
    case WM_MOUSELEAVE:
      // Kept from the themed button, which would repaint for its own hot
      // state, which this face never shows.
      SetHot(false);
      return 0;
    default:
      return std::nullopt;
  }
}

void GlassButtonView::SetHot(bool hot) {
  if (hot_ == hot) return;
  hot_ = hot;
  InvalidateRect(Handle(), nullptr, FALSE);
}

void GlassButtonView::Draw(const DRAWITEMSTRUCT& item) {
  CountRepaint();
  const RECT& rect = item.rcItem;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Drawn off screen and copied at once, so the face never flickers. The
  // corners outside the rounded face show the parent's colour. The canvas is
  // the form's one, so each paint starts from its own saved state.
  const HDC canvas = Context().canvas.Reserve(item.hDC, width, height);
  if (!canvas) return;
  const int saved = SaveDC(canvas);
  const HFONT captionFont = Context().fonts.Get(button_.CaptionFont());
  SelectObject(canvas, captionFont);
  const RECT local{0, 0, width, height};
  const auto background = reinterpret_cast<HBRUSH>(SendMessageW(
      GetParent(Handle()), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(canvas), reinterpret_cast<LPARAM>(Handle())));
  FillRect(canvas, &local, background ? background : GetSysColorBrush(COLOR_BTNFACE));

  const GlassState state = (item.itemState & ODS_SELECTED) ? GlassState::Pressed
                           : hot_                          ? GlassState::Hot
                                                           : GlassState::Normal;
  PaintGlassButton(canvas, local, button_, state, captionFont);
  BitBlt(item.hDC, rect.left, rect.top, width, height, canvas, 0, 0, SRCCOPY);
  RestoreDC(canvas, saved);
}

}  // namespace toolkit::win32
