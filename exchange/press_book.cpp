#include "exchange/press_book.h"

#include <algorithm>
#include <utility>

#include "core/display_text.h"
#include "core/fields.h"
#include "exchange/heartbeat.h"

namespace exchange {
namespace {

// Written presses remembered at most; an older one is long past its answer.
constexpr std::size_t kMostWritten = 64;

constexpr std::u16string_view kMissed = u"Ответ эксперта пропущен: проверьте терминал";
constexpr std::u16string_view kCantTell = u"Ответ эксперта не отнести к этому нажатию: проверьте терминал";
constexpr std::u16string_view kTooMany = u"Не отправлено: ждут уже 32 нажатия";
constexpr std::u16string_view kOutlived =
    u"Не отправлено: время жизни приказа прошло, пока эксперт не взял прежний приказ";

}  // namespace

std::optional<std::uint32_t> AnswerNumberOf(std::u16string_view otvet) {
  return TickCountOf(core::FieldOf(u'!', otvet, 3));
}

bool PressBook::Press(int place, std::u16string command, std::uint32_t now, std::uint32_t lifetimeMs) {
  if (held_.empty() && untaken_.empty()) {
    Write(place, now, lifetimeMs);
    untaken_ = std::move(command);
    untakenOurs_ = true;
    untakenSince_ = now;
    untakenPlace_ = place;
    return true;
  }
  if (held_.size() >= kMostHeld)
    outcomes_.push_back({place, PressOutcomeKind::NotSent, std::u16string(kTooMany)});
  else
    held_.push_back({place, std::move(command), now, lifetimeMs});
  return false;
}

void PressBook::WrittenBlind() {
  Unmatch(kCantTell);
  next_.reset();
  last_.reset();
  untaken_.clear();
  untakenOurs_ = false;
}

void PressBook::Write(int place, std::uint32_t now, std::uint32_t lifetimeMs) {
  if (written_.size() >= kMostWritten) {
    Settle(written_.front(), PressOutcomeKind::Unmatched, std::u16string(kMissed));
    written_.pop_front();
  }
  written_.push_back({place, next_, now, lifetimeMs});
  if (next_) ++*next_;
}

void PressBook::Answer(std::u16string_view otvet) {
  if (otvetRead_ && otvet == otvet_) return;
  otvetRead_ = true;
  otvet_ = otvet;
  // An empty value counts as no answer given yet.
  const std::optional<std::uint32_t> number = otvet.empty() ? 0 : AnswerNumberOf(otvet);
  if (!number) {
    Unmatch(kCantTell);
    next_.reset();
    last_.reset();
    return;
  }
  const std::uint32_t n = *number;
  // Not counting yet, or counting anew: presses written before can't be told.
  if (!next_ || !last_ || n <= *last_) {
    Unmatch(kCantTell);
    next_ = n + 1;
    last_ = n;
    return;
  }
  while (!written_.empty() && written_.front().number && *written_.front().number < n) {
    Settle(written_.front(), PressOutcomeKind::Unmatched, std::u16string(kMissed));
    written_.pop_front();
  }
  if (!written_.empty() && written_.front().number == n) {
    const bool ok = AnswerKindOf(otvet) == AnswerKind::Ok;
    Settle(written_.front(), ok ? PressOutcomeKind::Ok : PressOutcomeKind::Err, core::ShownText(AnswerWords(otvet)));
    written_.pop_front();
  }
  // Answers past every number given out: commands nobody saw came first.
  if (n >= *next_) next_ = n + 1;
  last_ = n;
}

std::optional<std::u16string> PressBook::Prikaz(std::u16string_view prikaz, std::uint32_t now) {
  if (prikaz.empty()) {
    untaken_.clear();
    untakenOurs_ = false;
    if (held_.empty()) return std::nullopt;
    Held next = std::move(held_.front());
    held_.pop_front();
    Write(next.place, now, next.lifetimeMs);
    untaken_ = next.command;
    untakenOurs_ = true;
    untakenSince_ = now;
    untakenPlace_ = next.place;
    return std::move(next.command);
  }
  if (prikaz == untaken_) return std::nullopt;  // still waiting to be taken
  if (untakenOurs_) {
    // Ours taken and another written, or ours replaced and never to be
    // answered: which, can't be told.
    Unmatch(kCantTell);
    next_.reset();
    last_.reset();
  } else {
    // Written by something else, while `prikaz` was empty: the expert
    // answers it in its turn, and no one sees that answer.
    Write(-1, now, 0);
  }
  untaken_ = prikaz;
  untakenOurs_ = false;
  untakenSince_ = now;
  untakenPlace_ = -1;
  return std::nullopt;
}

void PressBook::Expire(std::uint32_t now) {
  std::erase_if(held_, [&](const Held& held) {
    if (now - held.since < held.lifetimeMs) return false;
    outcomes_.push_back({held.place, PressOutcomeKind::NotSent, std::u16string(kOutlived)});
    return true;
  });
  for (Written& written : written_) {
    if (written.timedOut || written.place < 0 || now - written.since < written.lifetimeMs) continue;
    written.timedOut = true;
    outcomes_.push_back(
        {written.place, PressOutcomeKind::NoAnswer, u"Нет ответа эксперта за " + DurationText(written.lifetimeMs)});
  }
}

void PressBook::DropHeld(std::u16string_view why) {
  for (const Held& held : held_) outcomes_.push_back({held.place, PressOutcomeKind::NotSent, std::u16string(why)});
  held_.clear();
}

void PressBook::Forget() {
  Unmatch(kCantTell);
  next_.reset();
  last_.reset();
  otvetRead_ = false;
  otvet_.clear();
  untaken_.clear();
  untakenOurs_ = false;
}

PressProgress PressBook::ProgressOf(int place, std::uint32_t now) const {
  if (std::any_of(held_.begin(), held_.end(), [place](const Held& held) { return held.place == place; }))
    return PressProgress::Held;
  if (untakenOurs_ && untakenPlace_ == place && now - untakenSince_ >= kUntakenAfterMs) return PressProgress::Untaken;
  return PressProgress::None;
}

std::vector<PressOutcome> PressBook::Outcomes() { return std::exchange(outcomes_, {}); }

void PressBook::Unmatch(std::u16string_view why) {
  for (const Written& written : written_) Settle(written, PressOutcomeKind::Unmatched, std::u16string(why));
  written_.clear();
}

void PressBook::Settle(const Written& written, PressOutcomeKind kind, std::u16string hint) {
  // A press already shown unanswered keeps that sign unless its answer comes.
  if (kind == PressOutcomeKind::Unmatched && written.timedOut) return;
  if (written.place >= 0) outcomes_.push_back({written.place, kind, std::move(hint)});
}

}  // namespace exchange
