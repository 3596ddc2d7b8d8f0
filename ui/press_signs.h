#pragma once
// What the order buttons show of the expert: all of them muted while a press
// would write nothing, and, on the one pressed, the expert's answer for a
// moment: green for "ok", amber for an error, dark when none came in time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/glass_button.h"

namespace ui {

enum class PressSign { None, Blocked, Ok, Err, NoAnswer };

// The button's colours under `sign`; its design colours under none.
toolkit::GlassColors SignColors(const toolkit::GlassColors& design, PressSign sign);

// How long an answer's colour stays on its button.
inline constexpr std::uint32_t kAnswerShownMs = 2000;

// A command's lifetime field in milliseconds: whole seconds, at least one,
// at most a day; a lifetime that is no number waits one second.
std::uint32_t LifetimeMs(std::u16string_view seconds);

// The answer to the last press. The expert names no press in `otvet`, so the
// answer is whatever the value changes to after it; a newer press takes over.
class AnswerWatch {
 public:
  // `place`: where the press happened; `before`: `otvet` as it stood then.
  void Start(int place, std::u16string key, std::u16string before, std::uint32_t now, std::uint32_t lifetimeMs);
  bool Waiting() const { return place_ >= 0; }
  const std::u16string& Key() const { return key_; }

  struct Outcome {
    int place;
    PressSign sign;
    std::u16string hint;  // the answer's text, or that none came
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };
  // `otvet` read now under Key(); an outcome once, then the watch ends.
  std::optional<Outcome> Check(std::u16string_view otvet, std::uint32_t now);
  void Stop() { place_ = -1; }

 private:
  int place_ = -1;
  std::u16string key_;
  std::u16string before_;
  std::uint32_t since_ = 0;
  std::uint32_t lifetimeMs_ = 0;
};

}  // namespace ui
