#pragma once
// The one owner of every kind of Windows handle that the panel, the
// simulator, the tests and the benchmarks hold. Each owner is move-only and
// releases its handle the one right way on every path, so no code pairs an
// acquire with a release by hand. This folder sits below every layer: core's
// registry store and the toolkit's views both use it, and it uses nothing of
// ours.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>

namespace win32 {

// A move-only owner of one handle; `Traits` names the handle type, its empty
// value and how it is released.
template <typename Traits>
class unique_handle {
 public:
  using handle_type = typename Traits::handle_type;

  unique_handle() = default;
  explicit unique_handle(handle_type handle) : handle_(handle) {}
  unique_handle(const unique_handle&) = delete;
  unique_handle& operator=(const unique_handle&) = delete;
  unique_handle(unique_handle&& other) noexcept : handle_(other.release()) {}
  unique_handle& operator=(unique_handle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~unique_handle() { reset(); }

  handle_type get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::empty(); }
  // For out-parameters of creating calls: releases what is held first.
  handle_type* put() {
    reset();
    return &handle_;
  }
  handle_type release() { return std::exchange(handle_, Traits::empty()); }
  void reset(handle_type handle = Traits::empty()) {
    if (handle_ != Traits::empty()) Traits::close(handle_);
    handle_ = handle;
  }

 private:
  handle_type handle_ = Traits::empty();
};

// Traits for handles whose empty value is null and whose release is one call.
template <typename Handle, auto Close>
struct NullEmptyTraits {
  using handle_type = Handle;
  static Handle empty() { return nullptr; }
  static void close(Handle handle) { Close(handle); }
};

// How each kind is released, one call each.
namespace release {
inline void Key(HKEY key) { RegCloseKey(key); }
inline void Window(HWND window) { DestroyWindow(window); }
inline void Menu(HMENU menu) { DestroyMenu(menu); }
inline void GdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void MemoryDc(HDC dc) { DeleteDC(dc); }
inline void ImageList(HIMAGELIST images) { ImageList_Destroy(images); }
inline void Module(HMODULE module) { FreeLibrary(module); }
inline void Icon(HICON icon) { DestroyIcon(icon); }
inline void KernelHandle(HANDLE handle) { CloseHandle(handle); }
}  // namespace release

using unique_hkey = unique_handle<NullEmptyTraits<HKEY, release::Key>>;
using unique_window = unique_handle<NullEmptyTraits<HWND, release::Window>>;
using unique_menu = unique_handle<NullEmptyTraits<HMENU, release::Menu>>;
using unique_font = unique_handle<NullEmptyTraits<HFONT, release::GdiObject>>;
using unique_brush = unique_handle<NullEmptyTraits<HBRUSH, release::GdiObject>>;
using unique_bitmap = unique_handle<NullEmptyTraits<HBITMAP, release::GdiObject>>;
using unique_pen = unique_handle<NullEmptyTraits<HPEN, release::GdiObject>>;
// A DC of CreateCompatibleDC (GetDC's and BeginPaint's have owners below).
using unique_memory_dc = unique_handle<NullEmptyTraits<HDC, release::MemoryDc>>;
using unique_image_list = unique_handle<NullEmptyTraits<HIMAGELIST, release::ImageList>>;
using unique_module = unique_handle<NullEmptyTraits<HMODULE, release::Module>>;
using unique_icon = unique_handle<NullEmptyTraits<HICON, release::Icon>>;
// Events, processes, threads: kernel handles whose failure value is null.
using unique_kernel_handle = unique_handle<NullEmptyTraits<HANDLE, release::KernelHandle>>;

// CreateFile fails with INVALID_HANDLE_VALUE, not null.
struct FileTraits {
  using handle_type = HANDLE;
  static HANDLE empty() { return INVALID_HANDLE_VALUE; }
  static void close(HANDLE file) { CloseHandle(file); }
};
using unique_file = unique_handle<FileTraits>;

// A started process: both handles of PROCESS_INFORMATION, closed together.
struct unique_process {
  unique_process() = default;
  explicit unique_process(const PROCESS_INFORMATION& started)
      : process(started.hProcess), thread(started.hThread), id(started.dwProcessId) {}

  explicit operator bool() const { return static_cast<bool>(process); }

  unique_kernel_handle process;
  unique_kernel_handle thread;
  DWORD id = 0;
};

// Starts `commandLine` (the program first, quoted when its path has spaces);
// empty when it could not start.
inline unique_process StartProcess(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return {};
  return unique_process(started);
}

// A window's DC from GetDC (its client area) or GetWindowDC (all of it),
// given back to the same window.
class WindowDc {
 public:
  static WindowDc Client(HWND window) { return WindowDc(window, GetDC(window)); }
  static WindowDc Whole(HWND window) { return WindowDc(window, GetWindowDC(window)); }
  WindowDc(WindowDc&& other) noexcept : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  WindowDc& operator=(WindowDc&&) = delete;
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}

  HWND window_;
  HDC dc_;
};

// The paint of one WM_PAINT: BeginPaint at the start, EndPaint at the end.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  ~PaintScope() { EndPaint(window_, &paint_); }

  HDC dc() const { return dc_; }
  const PAINTSTRUCT& paint() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A selected object can't be deleted: this puts the previous one back at the
// end of the scope. Declare it after the owner of the object it selects.
class ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;
  ~ScopedSelection() {
    if (previous_) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace win32
