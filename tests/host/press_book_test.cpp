// The presses on their way to the expert: held behind an untaken command,
// written once each in press order, and every answer matched by its number
// to its own press or to none.
#include "exchange/press_book.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using exchange::PressBook;
using exchange::PressOutcomeKind;
using exchange::PressProgress;
using Kind = PressOutcomeKind;

constexpr std::uint32_t kLifetimeMs = 5000;

// One thing that happens to the book: a press at a place (its command "c"
// and the place, "ct" for none), a read of `otvet` or `prikaz`, time passing
// (then Expire), the expert turning silent, a write without the hold.
struct Step {
  enum Op { Press, Otvet, Prikaz, Later, Silent, Blind } op;
  int n = 0;
  std::u16string text;
};
Step P(int place) { return {Step::Press, place, {}}; }
Step A(std::u16string otvet) { return {Step::Otvet, 0, std::move(otvet)}; }
Step K(std::u16string prikaz) { return {Step::Prikaz, 0, std::move(prikaz)}; }
Step T(int ms) { return {Step::Later, ms, {}}; }
const Step kSilent{Step::Silent, 0, {}};
const Step kBlind{Step::Blind, 0, {}};

std::u16string CommandOf(int place) { return place < 0 ? u"ct" : u"c" + std::u16string(1, u'0' + place); }

struct Run {
  std::vector<std::u16string> writes;
  std::vector<std::pair<int, Kind>> outcomes;
};

Run Play(const std::vector<Step>& steps) {
  PressBook book;
  Run run;
  std::uint32_t now = 4294960000u;  // the count wraps on the way
  for (const Step& step : steps) {
    switch (step.op) {
      case Step::Press:
        if (book.Press(step.n, CommandOf(step.n), now, kLifetimeMs)) run.writes.push_back(CommandOf(step.n));
        break;
      case Step::Otvet:
        book.Answer(step.text);
        break;
      case Step::Prikaz:
        if (auto command = book.Prikaz(step.text, now)) run.writes.push_back(*command);
        break;
      case Step::Later:
        now += static_cast<std::uint32_t>(step.n);
        book.Expire(now);
        break;
      case Step::Silent:
        book.DropHeld(u"silent");
        break;
      case Step::Blind:
        book.WrittenBlind();
        break;
    }
    for (const auto& outcome : book.Outcomes()) run.outcomes.emplace_back(outcome.place, outcome.kind);
  }
  return run;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::u16string> writes;
  std::vector<std::pair<int, Kind>> outcomes;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  const Run run = Play(c.steps);
  EXPECT_EQ(run.writes, c.writes);
  EXPECT_EQ(run.outcomes, c.outcomes);
}

TEST(PressBook, HoldsEveryPressBehindAnUntakenCommandAndWritesEachOnceInOrder) {
  const Case cases[] = {
      {"nothing waiting: each press goes at once", {A(u"ok!x!7"), P(1), K(u""), P(2)}, {u"c1", u"c2"}, {}},
      {"held until the expert empties prikaz, then written once",
       {A(u"ok!x!7"), P(1), P(2), K(u"c1"), T(100), K(u"c1"), K(u""), K(u"c2"), K(u"")},
       {u"c1", u"c2"},
       {}},
      {"held presses go one at a time in press order",
       {P(1), P(2), P(3), P(2), K(u""), K(u""), K(u"c3"), K(u""), K(u"")},
       {u"c1", u"c2", u"c3", u"c2"},
       {}},
      {"a command another writer left waiting holds the press", {K(u"x"), P(1), K(u"x"), K(u"")}, {u"c1"}, {}},
      {"a held press outlives its lifetime: not sent, never written later",
       {A(u"ok!x!7"), P(1), T(3000), P(2), T(2000), K(u"c1"), T(3000), K(u"")},
       {u"c1"},
       {{1, Kind::NoAnswer}, {2, Kind::NotSent}}},
      {"a held press written just within its lifetime",
       {A(u"ok!x!7"), P(1), T(3000), P(2), T(4999), K(u"")},
       {u"c1", u"c2"},
       {{1, Kind::NoAnswer}}},
      {"the expert turns silent: every held press is not sent",
       {P(1), P(2), P(3), kSilent, K(u"")},
       {u"c1"},
       {{2, Kind::NotSent}, {3, Kind::NotSent}}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PressBook, MatchesEachAnswerToItsOwnPressOrToNone) {
  const Case cases[] = {
      {"the first answer read is where the count starts",
       {A(u"ok!x!7"), P(1), A(u"ok!bought!8")},
       {u"c1"},
       {{1, Kind::Ok}}},
      {"an empty value: the first answer is 1", {A(u""), P(1), A(u"err!no money!1")}, {u"c1"}, {{1, Kind::Err}}},
      {"two presses on two buttons, each its own answer",
       {A(u"ok!x!7"), P(1), P(2), K(u""), A(u"err!no money!8"), K(u""), A(u"ok!sold!9")},
       {u"c1", u"c2"},
       {{1, Kind::Err}, {2, Kind::Ok}}},
      {"an answer missed between two reads: that press shows none, the next its own",
       {A(u"ok!x!7"), P(1), K(u""), P(2), A(u"ok!sold!9")},
       {u"c1", u"c2"},
       {{1, Kind::Unmatched}, {2, Kind::Ok}}},
      {"the same answer read again settles nothing more",
       {A(u"ok!x!7"), P(1), A(u"ok!b!8"), K(u""), P(2), A(u"ok!b!8")},
       {u"c1", u"c2"},
       {{1, Kind::Ok}}},
      {"an answer after the lifetime still shows on its press",
       {A(u"ok!x!7"), P(1), T(5000), A(u"err!requotes until the lifetime ran out!8")},
       {u"c1"},
       {{1, Kind::NoAnswer}, {1, Kind::Err}}},
      {"the number goes back: an expert started again, no press is told its answer",
       {A(u"ok!x!7"), P(1), A(u"err!discarded a command!1"), K(u""), P(2), A(u"ok!bought!2")},
       {u"c1", u"c2"},
       {{1, Kind::Unmatched}, {2, Kind::Ok}}},
      {"the same number with other words: started again",
       {A(u"ok!x!7"), P(1), A(u"ok!other!7")},
       {u"c1"},
       {{1, Kind::Unmatched}}},
      {"a jump past every number given out: commands nobody saw, counted from there",
       {A(u"ok!x!7"), P(1), A(u"ok!y!9"), K(u""), P(2), A(u"ok!z!10")},
       {u"c1", u"c2"},
       {{1, Kind::Unmatched}, {2, Kind::Ok}}},
      {"another writer's command seen waiting takes its number, shown nowhere",
       {A(u"ok!x!7"), K(u"x"), P(1), K(u""), A(u"ok!theirs!8"), A(u"ok!mine!9")},
       {u"c1"},
       {{1, Kind::Ok}}},
      {"ours replaced by another writer's: which answer is ours can't be told",
       {A(u"ok!x!7"), P(1), K(u"x"), A(u"ok!which?!8")},
       {u"c1"},
       {{1, Kind::Unmatched}}},
      {"an orders-menu command with no place takes its number",
       {A(u"ok!x!7"), P(-1), K(u""), P(2), A(u"ok!closed #55!8"), A(u"ok!bought!9")},
       {u"ct", u"c2"},
       {{2, Kind::Ok}}},
      {"an answer without a number matches nothing",
       {A(u"ok!x!7"), P(1), A(u"ok!bought")},
       {u"c1"},
       {{1, Kind::Unmatched}}},
      {"a press before any answer was read: none is its own",
       {P(1), A(u"ok!x!5"), K(u""), P(2), A(u"ok!y!6")},
       {u"c1", u"c2"},
       {{1, Kind::Unmatched}, {2, Kind::Ok}}},
      {"a command written without the hold loses the count",
       {A(u"ok!x!7"), P(1), kBlind, A(u"ok!x!8"), K(u""), P(2), A(u"ok!y!9")},
       {u"c1", u"c2"},
       {{1, Kind::Unmatched}, {2, Kind::Ok}}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PressBook, APlaceShowsItsPressHeldAndThenUntakenAfter250Ms) {
  PressBook book;
  book.Answer(u"ok!x!7");
  ASSERT_TRUE(book.Press(1, u"c1", 1000, kLifetimeMs));
  ASSERT_FALSE(book.Press(2, u"c2", 1010, kLifetimeMs));
  EXPECT_EQ(book.ProgressOf(1, 1249), PressProgress::None);
  EXPECT_EQ(book.ProgressOf(1, 1250), PressProgress::Untaken);
  EXPECT_EQ(book.ProgressOf(2, 1010), PressProgress::Held);
  EXPECT_EQ(book.ProgressOf(3, 1250), PressProgress::None);
  EXPECT_EQ(book.Prikaz(u"", 1300), u"c2");
  EXPECT_EQ(book.ProgressOf(1, 1300), PressProgress::None);
  EXPECT_EQ(book.ProgressOf(2, 1549), PressProgress::None);
  EXPECT_EQ(book.ProgressOf(2, 1550), PressProgress::Untaken);
}

TEST(PressBook, PressesPastTheMostHeldAreNotSent) {
  PressBook book;
  ASSERT_TRUE(book.Press(0, u"first", 0, kLifetimeMs));
  for (std::size_t i = 0; i < exchange::kMostHeld; ++i) EXPECT_FALSE(book.Press(1, u"held", 0, kLifetimeMs));
  EXPECT_TRUE(book.Outcomes().empty());
  EXPECT_FALSE(book.Press(2, u"one more", 0, kLifetimeMs));
  const auto outcomes = book.Outcomes();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].place, 2);
  EXPECT_EQ(outcomes[0].kind, Kind::NotSent);
}

TEST(PressBook, AnswerNumbers) {
  const std::pair<std::u16string, std::optional<std::uint32_t>> cases[] = {
      {u"ok!bought!1", 1u},
      {u"err!why!4294967295", 4294967295u},
      {u"ok!bought", std::nullopt},
      {u"ok!bought!", std::nullopt},
      {u"ok!bought!-1", std::nullopt},
      {u"ok!b!4294967296", std::nullopt},
      {u"ok!b!7!", 7u},
  };
  for (const auto& [otvet, number] : cases) EXPECT_EQ(exchange::AnswerNumberOf(otvet), number);
}

}  // namespace
