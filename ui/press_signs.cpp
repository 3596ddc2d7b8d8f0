#include "ui/press_signs.h"

#include <algorithm>

#include "core/display_text.h"
#include "core/numbers.h"
#include "exchange/heartbeat.h"

namespace ui {
namespace {

constexpr toolkit::Color kOkGreen = 0x3CA000;   // (0, 160, 60)
constexpr toolkit::Color kErrAmber = 0x00B4FF;  // (255, 180, 0)
constexpr toolkit::Color kNoAnswerDark = 0x404040;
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
  }
  return design;
}

std::uint32_t LifetimeMs(std::u16string_view seconds) {
  constexpr std::int32_t kDay = 24 * 60 * 60;
  return static_cast<std::uint32_t>(std::clamp(core::ParseWhole(seconds).value_or(1), 1, kDay)) * 1000;
}

void AnswerWatch::Start(int place, std::u16string key, std::u16string before, std::uint32_t now,
                        std::uint32_t lifetimeMs) {
  place_ = place;
  key_ = std::move(key);
  before_ = std::move(before);
  since_ = now;
  lifetimeMs_ = lifetimeMs;
}

std::optional<AnswerWatch::Outcome> AnswerWatch::Check(std::u16string_view otvet, std::uint32_t now) {
  if (!Waiting()) return std::nullopt;
  const exchange::AnswerKind kind = exchange::AnswerKindOf(otvet);
  std::optional<Outcome> outcome;
  if (otvet != before_ && kind != exchange::AnswerKind::None)
    outcome = Outcome{place_, kind == exchange::AnswerKind::Ok ? PressSign::Ok : PressSign::Err,
                      core::ShownText(exchange::AnswerWords(otvet))};
  else if (now - since_ >= lifetimeMs_)
    outcome = Outcome{place_, PressSign::NoAnswer, u"Нет ответа эксперта за " + exchange::DurationText(lifetimeMs_)};
  if (outcome) Stop();
  return outcome;
}

}  // namespace ui
