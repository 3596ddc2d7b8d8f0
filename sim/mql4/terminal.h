#pragma once
// What surrounds one running expert besides the broker: the clock, the
// Experts log, the sounds, and the two system libraries it imports, the
// registry of advapi32.dll and the windows of user32.dll, with 32-bit handles.
// The simulator answers with the real system; host tests with fakes.

#include <string_view>

namespace mql4 {

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual unsigned TickCount() = 0;
  // The expert's thread waits `ms`, in a trade request's round trip or a
  // Sleep: the clock moves on, and the terminal with it, but no event of the
  // expert runs.
  virtual void Block(unsigned ms) = 0;
  virtual void Journal(std::u16string_view line) = 0;
  virtual void Sound(std::u16string_view file) = 0;

  // Win32 results: 0 on success, else a system error code.
  virtual long CreateKey(int root, std::u16string_view path, int& key) = 0;
  // `bytes`: the buffer's size in, the value's size out.
  virtual long QueryValue(int key, std::u16string_view name, int& type, char16_t* data, int& bytes) = 0;
  virtual long SetValue(int key, std::u16string_view name, std::u16string_view text) = 0;
  virtual long DeleteValue(int key, std::u16string_view name) = 0;
  virtual long CloseKey(int key) = 0;

  virtual int Window(int window, int command) = 0;
  virtual int Ancestor(int window, int flags) = 0;
  virtual int WindowText(int window, char16_t* text, int maxCount) = 0;
};

}  // namespace mql4
