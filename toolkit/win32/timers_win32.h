#pragma once
// Delivers toolkit timers through the message loop: a window timer on the
// form for each running one. Switching one off and on starts its interval anew.
// No window timer runs before Start: the timers begin together with the
// message loop, whatever was switched on and off while the form was made,
// so that ticks due at the same moment wake the program once.

#include <windows.h>

#include <vector>

#include "toolkit/timer.h"

namespace toolkit::win32 {

class TimerDriver {
 public:
  TimerDriver(HWND window, std::vector<Timer*> timers);
  TimerDriver(const TimerDriver&) = delete;
  TimerDriver& operator=(const TimerDriver&) = delete;
  ~TimerDriver();

  // Starts every timer switched on at this moment; later switches show at once.
  void Start();
  // WM_TIMER of the window; false when the id is none of ours.
  bool Tick(WPARAM id);

 private:
  void Show(std::size_t index);

  HWND window_;
  std::vector<Timer*> timers_;
  bool started_ = false;
};

}  // namespace toolkit::win32
