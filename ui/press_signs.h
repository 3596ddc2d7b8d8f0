#pragma once
// What the order buttons show of the expert: all of them muted while a press
// would write nothing; on a pressed one, blue while its press waits for the
// expert to take it, and then the expert's answer for a moment: green for
// "ok", amber for an error, dark when none came in time, purple for a press
// that was never sent.

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/glass_button.h"

namespace ui {

enum class PressSign { None, Blocked, Waiting, Ok, Err, NoAnswer, NotSent };

// The button's colours under `sign`; its design colours under none.
toolkit::GlassColors SignColors(const toolkit::GlassColors& design, PressSign sign);

// How long an answer's colour stays on its button.
inline constexpr std::uint32_t kAnswerShownMs = 2000;

// A command's lifetime field in milliseconds: whole seconds, at least one,
// at most a day; a lifetime that is no number waits one second.
std::uint32_t LifetimeMs(std::u16string_view seconds);

}  // namespace ui
