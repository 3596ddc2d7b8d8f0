#pragma once
// One off-screen surface that the owner-drawn faces of a form are drawn on
// before each is copied to the screen at once, and that its texts are
// measured on. It is made on the first paint
// and only grows: a memory DC and a bitmap made anew for every paint cost the
// window system a display check each (round trips to the server under Wine).

#include <windows.h>

#include "win32/handles_win32.h"

namespace toolkit::win32 {

class OffscreenCanvas {
 public:
  OffscreenCanvas() = default;
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
  ~OffscreenCanvas();

  // A memory DC, in the format of `screen`, whose bitmap holds at least
  // `width` x `height` pixels at its top left; nullptr when none could be made.
  HDC Reserve(HDC screen, int width, int height);
  // The same DC, to measure text on before anything is drawn; nullptr when
  // none could be made.
  HDC Measuring();

 private:
  ::win32::unique_memory_dc dc_;
  ::win32::unique_bitmap bitmap_;
  HGDIOBJ original_ = nullptr;  // the DC's own bitmap, put back before ours goes
  int width_ = 0, height_ = 0;
};

}  // namespace toolkit::win32
