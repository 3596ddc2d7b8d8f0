#include "ui/press_signs.h"

#include <algorithm>

#include "core/numbers.h"

namespace ui {
namespace {

constexpr toolkit::Color kOkGreen = 0x3CA000;   // (0, 160, 60)
constexpr toolkit::Color kErrAmber = 0x00B4FF;  // (255, 180, 0)
constexpr toolkit::Color kNoAnswerDark = 0x404040;
constexpr toolkit::Color kWaitingBlue = 0xC86E46;    // (70, 110, 200)
constexpr toolkit::Color kNotSentPurple = 0x780096;  // (150, 0, 120)
constexpr toolkit::Color kMutedCaption = 0xE0E0E0;

std::uint32_t Channel(toolkit::Color color, int shift) { return (color >> shift) & 0xFF; }

// The colour's own lightness in grey, with a trace of the colour left so that
// the rows can still be told apart.
toolkit::Color Muted(toolkit::Color color) {
  const std::uint32_t r = Channel(color, 0), g = Channel(color, 8), b = Channel(color, 16);
  const std::uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
  const auto mix = [grey](std::uint32_t channel) { return (channel + grey * 4) / 5; };
  return mix(r) | mix(g) << 8 | mix(b) << 16;
}

toolkit::GlassColors Answer(toolkit::GlassColors colors, toolkit::Color face, toolkit::Color caption) {
  colors.face = colors.glow = face;
  colors.fore = caption;
  return colors;
}

}  // namespace

toolkit::GlassColors SignColors(const toolkit::GlassColors& design, PressSign sign) {
  switch (sign) {
    case PressSign::None:
      break;
    case PressSign::Blocked: {
      toolkit::GlassColors muted = design;
      muted.face = Muted(design.face);
      muted.glow = Muted(design.glow);
      muted.fore = kMutedCaption;
      return muted;
    }
    case PressSign::Ok:
      return Answer(design, kOkGreen, 0xFFFFFF);
    case PressSign::Err:
      return Answer(design, kErrAmber, 0x000000);  // white would not read on amber
    case PressSign::NoAnswer:
      return Answer(design, kNoAnswerDark, 0xFFFFFF);
    case PressSign::Waiting:
      return Answer(design, kWaitingBlue, 0xFFFFFF);
    case PressSign::NotSent:
      return Answer(design, kNotSentPurple, 0xFFFFFF);
  }
  return design;
}

std::uint32_t LifetimeMs(std::u16string_view seconds) {
  constexpr std::int32_t kDay = 24 * 60 * 60;
  return static_cast<std::uint32_t>(std::clamp(core::ParseWhole(seconds).value_or(1), 1, kDay)) * 1000;
}

}  // namespace ui
