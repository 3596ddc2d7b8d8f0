#pragma once
// An expert's heartbeat under a terminal's key: `puls` written every 200 ms
// while it beats, from a thread of its own, so that the panel beside takes
// presses however busy the test's own thread is.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/raw_registry_win32.h"

namespace testing_support {

class Heartbeat {
 public:
  explicit Heartbeat(std::wstring key) : key_(std::move(key)) {
    thread_ = std::thread([this] {
      while (!done_) {
        if (beating_) {
          std::lock_guard lock(mutex_);
          PublishLocked();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
  }
  ~Heartbeat() {
    done_ = true;
    thread_.join();
  }
  Heartbeat(const Heartbeat&) = delete;
  Heartbeat& operator=(const Heartbeat&) = delete;

  // Beats at once: a test that stops it right after has a heartbeat to stop.
  void Beat(std::wstring state = L"ok") {
    std::lock_guard lock(mutex_);
    state_ = std::move(state);
    beating_ = true;
    PublishLocked();
  }
  void Stop() { beating_ = false; }

 private:
  void PublishLocked() { WriteRawText(key_, L"puls", std::to_wstring(GetTickCount()) + L"!" + state_); }

  const std::wstring key_;
  std::mutex mutex_;
  std::wstring state_ = L"ok";
  std::atomic<bool> beating_ = false;
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

}  // namespace testing_support
