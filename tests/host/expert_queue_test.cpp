// The shipped expert's queue of commands: every press taken at once, also
// while a command is under way, carried out in the order taken, within its
// lifetime from the taking or never, each answered exactly once and in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/commands.h"
#include "tests/support/expert_bench.h"

namespace {

using testing_support::ExpertBench;

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

std::u16string Buy(int thousandths, const char* lifetime) {
  const std::string lot = "0.0" + std::to_string(thousandths / 10);
  return u"b!" + std::u16string(lot.begin(), lot.end()) + u"!sf!bf!f!!$tpc$!" +
         std::u16string(lifetime, lifetime + std::char_traits<char>::length(lifetime)) + u"!stop!";
}

struct Press {
  unsigned at;  // ms after the first
  std::u16string command;
};

// Presses as the panel makes them: each written once its moment has come and
// `prikaz` is empty, never over a command the expert has not taken. Also
// while the expert waits for the server.
class Panel {
 public:
  Panel(ExpertBench& bench, std::vector<Press> presses) : bench_(bench), presses_(std::move(presses)) {
    start_ = bench.terminal.now;
    bench.terminal.whileBlocked = [this](unsigned) { Deliver(); };
  }
  void Deliver() {
    if (next_ < presses_.size() && bench_.terminal.now - start_ >= presses_[next_].at && bench_.Read(u"prikaz").empty())
      bench_.Write(u"prikaz", presses_[next_++].command);
  }
  // Runs the terminal for `ms`, `hook` once at `hookAt` ms.
  void Run(unsigned ms, unsigned hookAt, const std::function<void(ExpertBench&)>& hook) {
    bool hooked = !hook;
    while (bench_.terminal.now - start_ < ms) {
      Deliver();
      if (!hooked && bench_.terminal.now - start_ >= hookAt) {
        hooked = true;
        hook(bench_);
      }
      bench_.Run(5);
    }
  }

 private:
  ExpertBench& bench_;
  std::vector<Press> presses_;
  std::size_t next_ = 0;
  unsigned start_ = 0;
};

// The answers in the journal, in the order given.
std::vector<std::string> Answers(const ExpertBench& bench) {
  std::vector<std::string> answers;
  for (const std::u16string& line : bench.terminal.journal) {
    const std::string text = Narrow(line);
    for (const char* mark : {": ok!", ": err!"}) {
      const std::size_t at = text.find(mark);
      if (text.rfind("command ", 0) == 0 && at != std::string::npos) {
        answers.push_back(text.substr(at + 2));
        break;
      }
    }
  }
  return answers;
}

struct Case {
  const char* what;
  std::function<void(ExpertBench&)> set;
  std::vector<Press> presses;
  unsigned hookAt;
  std::function<void(ExpertBench&)> hook;  // what happens meanwhile
  unsigned ms;
  std::vector<std::string> answers;  // the start of each, in order
  std::vector<sim::Millilots> lots;
};

// The first press meets a busy trade context for its whole lifetime of 2 s;
// the context frees a moment after.
const std::u16string kFirst = u"b!0.05!sf!bf!f!!$tpc$!2!stop!";
void Busy(ExpertBench& bench) { bench.broker.rules.contextBusy = true; }
void Free(ExpertBench& bench) { bench.broker.rules.contextBusy = false; }

const Case kCases[] = {
    {"five presses 100 ms apart with a 400 ms server: five orders in press order",
     [](ExpertBench& b) {
       b.broker.rules.serverMs = {400, 400};
     },
     {{0, Buy(10, "9")}, {100, Buy(20, "9")}, {200, Buy(30, "9")}, {300, Buy(40, "9")}, {400, Buy(50, "9")}},
     0,
     nullptr,
     4000,
     {"ok!opened #100001 buy 0.01", "ok!opened #100002 buy 0.02", "ok!opened #100003 buy 0.03",
      "ok!opened #100004 buy 0.04", "ok!opened #100005 buy 0.05"},
     {10, 20, 30, 40, 50}},
    {"past the bound a press is refused, and answered in its turn",
     Busy,
     {{0, kFirst},
      {30, Buy(10, "9")},
      {60, Buy(10, "9")},
      {90, Buy(10, "9")},
      {120, Buy(10, "9")},
      {150, Buy(10, "9")},
      {180, Buy(10, "9")},
      {210, Buy(10, "9")},
      {240, Buy(10, "9")},
      {270, Buy(20, "9")},
      {300, Buy(20, "9")}},
     2100,
     Free,
     5000,
     {"err!lifetime of 2 s ran out: trade context busy", "ok!opened", "ok!opened", "ok!opened", "ok!opened",
      "ok!opened", "ok!opened", "ok!opened", "ok!opened", "err!refused: 8 commands were waiting already",
      "err!refused: 8 commands were waiting already"},
     {10, 10, 10, 10, 10, 10, 10, 10}},
    {"a lifetime counts from the taking: one that passed before the start is never carried out",
     Busy,
     {{0, kFirst}, {100, Buy(10, "1")}},
     2100,
     Free,
     4000,
     {"err!lifetime of 2 s ran out", "err!dropped: its lifetime of 1 s passed before it could start"},
     {}},
    {"without a lifetime a command starts within a second of its taking or never",
     Busy,
     {{0, kFirst}, {100, Buy(10, "")}},
     2100,
     Free,
     4000,
     {"err!lifetime of 2 s ran out", "err!dropped: it has no lifetime and could not start within a second"},
     {}},
    {"without a lifetime and nothing ahead it is carried out at once",
     [](ExpertBench&) {},
     {{0, Buy(10, "")}},
     0,
     nullptr,
     500,
     {"ok!opened #100001 buy 0.01"},
     {10}},
    {"a terminal held up with a command waiting discards it",
     [](ExpertBench&) {},
     {{0, Buy(10, "9")}},
     1,
     [](ExpertBench& b) { b.terminal.now += 3000; },
     3500,
     {"err!discarded a command that waited while the terminal was held up"},
     {}},
    {"a press during the expert's own long trade call is no stall: it is carried out",
     [](ExpertBench& b) {
       b.broker.rules.serverMs = {1500, 1500};
     },
     {{0, Buy(10, "9")}, {100, Buy(20, "9")}},
     0,
     nullptr,
     5000,
     {"ok!opened #100001 buy 0.01", "ok!opened #100002 buy 0.02"},
     {10, 20}},
};

TEST(ExpertQueue, TakesEveryPressAndAnswersEachOnceInOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ExpertBench bench;
    bench.StartAll();
    c.set(bench);
    Panel panel(bench, c.presses);
    panel.Run(c.ms, c.hookAt, c.hook);
    // One answer for each press, in order; each compared by its start.
    std::vector<std::string> answers = Answers(bench);
    for (std::size_t i = 0; i < answers.size() && i < c.answers.size(); ++i)
      answers[i] = answers[i].substr(0, c.answers[i].size());
    EXPECT_EQ(answers, c.answers);
    // The answers are numbered: the last one's number is the count of presses.
    const std::u16string last = bench.Read(u"otvet");
    EXPECT_EQ(Narrow(last.substr(last.rfind(u'!') + 1)), std::to_string(c.presses.size()));
    std::vector<sim::Millilots> lots;
    for (const sim::Order& order : bench.Orders()) lots.push_back(order.lot);
    EXPECT_EQ(lots, c.lots);
    EXPECT_EQ(bench.Read(u"prikaz"), u"");
  }
}

// The panel's position and order list change with the trade, before the
// next command's round trip, not at the next timer event.
TEST(ExpertQueue, PublishesWhatATradeChangedBeforeTheNextTradeCall) {
  ExpertBench bench;
  bench.StartAll();
  bench.broker.rules.serverMs = {400, 400};
  std::vector<std::u16string> locks;
  Panel panel(bench, {{0, Buy(10, "9")}, {10, Buy(20, "9")}});
  bench.terminal.whileBlocked = [&](unsigned) {
    panel.Deliver();
    locks.push_back(bench.Read(u"lock"));
  };
  panel.Run(2000, 0, nullptr);
  ASSERT_EQ(locks.size(), 2u);
  EXPECT_EQ(locks[1], u"0.01!0!0.01") << "the first order, during the second's round trip";
  EXPECT_TRUE(bench.Read(u"r_ord").starts_with(u"2!100001!buy!0.01"));
}

}  // namespace
