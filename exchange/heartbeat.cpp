#include "exchange/heartbeat.h"

#include <string>

#include "core/display_text.h"
#include "core/fields.h"

namespace exchange {
namespace {

std::u16string Decimal(std::uint32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::optional<std::uint32_t> TickCountOf(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    // Leading zeros keep it small; anything past 32 bits is no tick count.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

Heartbeat HeartbeatOf(std::u16string_view puls, std::uint32_t now) {
  const auto written = TickCountOf(core::FieldOf(u'!', puls, 1));
  if (!written) return {};
  const std::uint32_t age = now - *written;
  const std::uint32_t ahead = *written - now;
  if (age > kFreshForMs && ahead > kAheadMs) return {ExpertState::Silent, {}, age};
  const std::u16string_view state = core::FieldOf(u'!', puls, 2);
  if (state == u"ok") return {ExpertState::Ready, {}, 0};
  return {ExpertState::NotReady, core::ShownText(state), 0};
}

std::u16string DurationText(std::uint32_t ms) {
  const std::uint32_t seconds = ms / 1000;
  if (seconds < 120) return Decimal(seconds) + u" с";
  if (seconds < 120 * 60) return Decimal(seconds / 60) + u" мин";
  if (seconds < 48 * 3600) return Decimal(seconds / 3600) + u" ч";
  return Decimal(seconds / 86400) + u" дн";
}

std::u16string BlockedHint(const Heartbeat& heartbeat) {
  constexpr std::u16string_view kNothingSent = u"\rНажатие ничего не отправит.";
  switch (heartbeat.state) {
    case ExpertState::Silent:
      return u"Эксперт молчит " + DurationText(heartbeat.silentMs) + std::u16string(kNothingSent);
    case ExpertState::NotReady:
      return (heartbeat.reason.empty() ? std::u16string(u"Эксперт не готов торговать")
                                       : u"Эксперт не готов торговать: " + heartbeat.reason) +
             std::u16string(kNothingSent);
    case ExpertState::Unknown:
    case ExpertState::Ready:
      break;
  }
  return {};
}

std::u16string_view AnswerWords(std::u16string_view otvet) {
  const std::size_t first = otvet.find(u'!');
  if (first == std::u16string_view::npos) return otvet;
  return otvet.substr(0, otvet.find(u'!', first + 1));
}

AnswerKind AnswerKindOf(std::u16string_view otvet) {
  if (otvet.empty()) return AnswerKind::None;
  return core::FieldOf(u'!', otvet, 1) == u"ok" ? AnswerKind::Ok : AnswerKind::Err;
}

}  // namespace exchange
