#pragma once
// A canvas of pixels, so that every object a paint makes is freed on every
// path.

#include <windows.h>

#include <optional>

#include "win32/handles_win32.h"

namespace toolkit::win32 {

// A 32-bit top-down DIB section selected into its own memory DC: pixels that
// code can write directly (0x00RRGGBB per pixel, rows without padding) and
// that GDI can draw into and copy from.
class PixelCanvas {
 public:
  PixelCanvas(HDC compatibleWith, int width, int height);
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  explicit operator bool() const { return pixels_ != nullptr; }
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Call GdiFlush() between GDI drawing and direct pixel access.
  DWORD* pixels() const { return pixels_; }
  DWORD& at(int x, int y) const { return pixels_[y * width_ + x]; }

 private:
  int width_;
  int height_;
  ::win32::unique_memory_dc dc_;
  ::win32::unique_bitmap bitmap_;
  std::optional<::win32::ScopedSelection> selection_;
  DWORD* pixels_ = nullptr;
};

inline PixelCanvas::PixelCanvas(HDC compatibleWith, int width, int height)
    : width_(width), height_(height), dc_(CreateCompatibleDC(compatibleWith)) {
  if (!dc_ || width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_) return;
  selection_.emplace(dc_.get(), bitmap_.get());
  pixels_ = static_cast<DWORD*>(bits);
}

}  // namespace toolkit::win32
