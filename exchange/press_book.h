#pragma once
// The presses on their way to an expert with a heartbeat: held while `prikaz`
// still holds a command the expert has not taken, written one at a time in
// press order, and each answer in `otvet` matched to the press it belongs to
// by the answer's number.
//
// The expert takes the commands in the order written (none is written before
// the one before it is taken) and answers each once, in that order, counting
// its answers from 1 after each start: the command written next gets the
// number after the last one given out. Where that count can't be trusted (an
// answer missed, an expert that started again, answers to commands nobody
// saw), the presses concerned get no outcome rather than another's.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// A written command still in `prikaz` this long shows as not taken.
inline constexpr std::uint32_t kUntakenAfterMs = 250;
// Presses held at most; one more is not sent.
inline constexpr std::size_t kMostHeld = 32;

// `otvet`'s number, field 3; nullopt when there is none.
std::optional<std::uint32_t> AnswerNumberOf(std::u16string_view otvet);

enum class PressOutcomeKind {
  Ok,         // the expert's answer "ok"
  Err,        // any other answer
  NoAnswer,   // none within the command's lifetime
  NotSent,    // held until it could not go any more; never written
  Unmatched,  // the press went, but which answer is its own can't be told
};

struct PressOutcome {
  int place;  // where the press was; negative: nowhere to show it
  PressOutcomeKind kind;
  std::u16string hint;  // the answer's words, or why there is none
  friend bool operator==(const PressOutcome&, const PressOutcome&) = default;
};

// What a place shows while one of its presses is on its way.
enum class PressProgress {
  None,
  Held,     // not written yet: `prikaz` holds an earlier command
  Untaken,  // written, and still in `prikaz` after kUntakenAfterMs
};

class PressBook {
 public:
  // A press with the expert fresh and ready. True: write `command` now (the
  // book counts it written at `now`); false: it is held, or not sent when
  // kMostHeld are held already (then in Outcomes()).
  bool Press(int place, std::u16string command, std::uint32_t now, std::uint32_t lifetimeMs);

  // A command written without the hold (no readable heartbeat): the expert
  // may answer it, so no number given out so far can be trusted.
  void WrittenBlind();

  // Whether the count of answers is known: without it, the next press is
  // preceded by Answer() with `otvet` read then.
  bool Counting() const { return next_.has_value(); }

  // `otvet` as read now; the outcomes it settles go to Outcomes().
  void Answer(std::u16string_view otvet);

  // `prikaz` as read now, with the expert fresh and ready. Returns the held
  // command to write now, if any (then counted written).
  std::optional<std::u16string> Prikaz(std::u16string_view prikaz, std::uint32_t now);

  // The passing of time: held presses past their lifetime are not sent;
  // written ones unanswered within it show no answer (a later answer still
  // shows).
  void Expire(std::uint32_t now);

  // The expert turned silent or not ready, or the panel serves another
  // terminal: the held presses are not sent, with `why`.
  void DropHeld(std::u16string_view why);
  // Another terminal: no answer read from now on belongs to these presses.
  void Forget();

  PressProgress ProgressOf(int place, std::uint32_t now) const;
  bool Holds() const { return !held_.empty(); }
  // Whether `prikaz` held a command not yet taken when last read or written.
  bool AwaitsTaking() const { return !untaken_.empty(); }

  // The outcomes settled since the last call.
  std::vector<PressOutcome> Outcomes();

 private:
  struct Held {
    int place;
    std::u16string command;
    std::uint32_t since;
    std::uint32_t lifetimeMs;
  };
  struct Written {
    int place;
    std::optional<std::uint32_t> number;  // the answer's number it will get
    std::uint32_t since;
    std::uint32_t lifetimeMs;
    bool timedOut = false;
  };

  void Write(int place, std::uint32_t now, std::uint32_t lifetimeMs);
  void Unmatch(std::u16string_view why);
  void Settle(const Written& written, PressOutcomeKind kind, std::u16string hint);

  std::deque<Held> held_;
  std::deque<Written> written_;  // awaiting their answers, in writing order
  std::optional<std::uint32_t> next_;
  std::optional<std::uint32_t> last_;
  std::u16string otvet_;  // as last read
  bool otvetRead_ = false;
  // What `prikaz` holds that the expert has not taken, as far as known:
  // our last command, or one that something else wrote.
  std::u16string untaken_;
  bool untakenOurs_ = false;
  std::uint32_t untakenSince_ = 0;
  int untakenPlace_ = -1;
  std::vector<PressOutcome> outcomes_;
};

}  // namespace exchange
