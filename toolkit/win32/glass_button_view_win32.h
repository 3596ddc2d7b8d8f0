#pragma once
// The glass button: a real, owner-drawn button window whose text is the
// caption. It lights up while the pointer is over it.

#include "toolkit/glass_button.h"
#include "toolkit/win32/view_win32.h"

namespace toolkit::win32 {

// The face colour a glass button shows, as a window property that another
// program (automation, tests) can read: the program may tell things by it.
inline constexpr wchar_t kFaceProperty[] = L"orderpanel.face";

class GlassButtonView final : public View {
 public:
  GlassButtonView(GlassButton& model, HWND parent, ViewContext& context);
  ~GlassButtonView() override;

 private:
  void ShowModel() override;
  std::optional<LRESULT> OnParentNotice(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void Draw(const DRAWITEMSTRUCT& item);
  void SetHot(bool hot);
  void ShowFace();

  GlassButton& button_;
  bool hot_ = false;
  GlassColors shownColors_;
};

}  // namespace toolkit::win32
