#pragma once
// The expert's heartbeat `puls` ("<its GetTickCount()>!<state>") and its
// answer `otvet` ("ok!<what>" or "err!<why>"): whether a press can reach an
// expert that trades now, and what to tell the trader when it can't.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// A heartbeat at most this old is fresh; so is one at most kAheadMs ahead of
// the panel's own count (the expert may write between our read and our clock).
inline constexpr std::uint32_t kFreshForMs = 2000;
inline constexpr std::uint32_t kAheadMs = 1000;

// A tick count: decimal digits only, 0 to 4294967295; anything else nullopt.
std::optional<std::uint32_t> TickCountOf(std::u16string_view text);

enum class ExpertState {
  Unknown,   // no heartbeat: an expert that knows nothing of `puls`, or none
  Ready,     // fresh and "ok"
  NotReady,  // fresh, with a reason why it can't trade now
  Silent,    // the heartbeat stopped
};

struct Heartbeat {
  ExpertState state = ExpertState::Unknown;
  std::u16string reason;       // NotReady: the expert's words, cut to what a hint shows
  std::uint32_t silentMs = 0;  // Silent: the age of the last heartbeat
  // A command written now is carried out now: the panel writes as it always did.
  bool TakesPresses() const { return state == ExpertState::Unknown || state == ExpertState::Ready; }
};

// `now` is the panel's GetTickCount(); all ages wrap with the 32-bit counter.
Heartbeat HeartbeatOf(std::u16string_view puls, std::uint32_t now);

// Why a press writes nothing now, for the buttons' tooltip; empty when it writes.
std::u16string BlockedHint(const Heartbeat& heartbeat);

// "12 с", "5 мин", "3 ч", "2 дн": a silence as a trader reads it.
std::u16string DurationText(std::uint32_t ms);

enum class AnswerKind {
  None,  // nothing said: an empty value
  Ok,    // field 1 "ok"
  Err,   // anything else: the press is not known to have worked
};
AnswerKind AnswerKindOf(std::u16string_view otvet);
// The answer's words, "ok!<what>" or "err!<why>", without the number that
// tells two equal answers apart.
std::u16string_view AnswerWords(std::u16string_view otvet);

}  // namespace exchange
