#include "toolkit/win32/offscreen_canvas_win32.h"

#include <algorithm>
#include <utility>

namespace toolkit::win32 {

OffscreenCanvas::~OffscreenCanvas() {
  if (dc_ && original_) SelectObject(dc_.get(), original_);
}

HDC OffscreenCanvas::Measuring() {
  if (!dc_) {
    // In the screen's format, as the windows' DCs are.
    dc_.reset(CreateCompatibleDC(nullptr));
    if (dc_) original_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
  }
  return dc_.get();
}

HDC OffscreenCanvas::Reserve(HDC screen, int width, int height) {
  if (!Measuring()) return nullptr;
  if (width > width_ || height > height_) {
    const int wider = std::max(width, width_), taller = std::max(height, height_);
    ::win32::unique_bitmap grown(CreateCompatibleBitmap(screen, wider, taller));
    if (!grown) return nullptr;
    SelectObject(dc_.get(), grown.get());
    bitmap_ = std::move(grown);  // the smaller one, no longer selected, goes
    width_ = wider;
    height_ = taller;
  }
  return dc_.get();
}

}  // namespace toolkit::win32
