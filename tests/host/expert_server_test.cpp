// The shipped expert against a trade server as real ones are: each request a
// round trip during which the price moves on, requotes, requests refused for
// coming too often.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/expert_bench.h"

namespace {

using testing_support::ExpertBench;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

const std::u16string kBuy = u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!";

// Every round trip moves the price `points`: fewer than the expert's
// slippage of 3, so that only a price older than one round trip is requoted.
void Drifting(ExpertBench& bench, int ms, std::int64_t points) {
  bench.broker.rules.serverMs = {ms, ms};
  bench.terminal.whileBlocked = [&bench, points](unsigned) { bench.broker.Shift(points); };
}

struct Case {
  const char* what;
  std::function<void(ExpertBench&)> set;
  std::vector<std::u16string> before;
  std::u16string command;
  unsigned ms;
  std::string answer;  // its start
  std::vector<sim::Millilots> lots;
};

const Case kCases[] = {
    {"a row close over several orders sends each close at a fresh price",
     [](ExpertBench& b) { Drifting(b, 100, 2); },
     {kBuy, kBuy, kBuy},
     u"b!0.3!sf!bf!cb!35!100!!stop!",
     1000,
     "ok!closed 0.3 of the buy orders",
     {}},
    {"the send without stops after a 130 goes at a fresh price",
     [](ExpertBench& b) {
       b.broker.rules.stopsAtOpening = false;
       Drifting(b, 100, 2);
     },
     {},
     u"b!0.1!sf!bf!f!35!100$tpc$!!stop!",
     1000,
     "ok!opened #100001 buy 0.1",
     {100}},
    {"ct rides out requotes for a few seconds",
     [](ExpertBench& b) { b.broker.rules.requotes = 3; },
     {kBuy},
     u"ct!100001!stop!stop!stop!stop!stop!stop!stop!stop",
     5000,
     "ok!closed #100001 buy 0.1",
     {}},
    {"ct rides out a busy server",
     [](ExpertBench& b) { b.broker.FailNext(mql4::ERR_SERVER_BUSY, 3); },
     {kBuy},
     u"ct!100001!stop!stop!stop!stop!stop!stop!stop!stop",
     5000,
     "ok!closed #100001 buy 0.1",
     {}},
    {"ct gives up once its few seconds are over",
     [](ExpertBench& b) { b.broker.FailNext(mql4::ERR_SERVER_BUSY, 1000); },
     {kBuy},
     u"ct!100001!stop!stop!stop!stop!stop!stop!stop!stop",
     8000,
     "err!",
     {100}},
    {"too frequent requests (8) are waited out",
     [](ExpertBench& b) { b.broker.rules.throttle.minGapMs = 300; },
     {kBuy, kBuy},
     u"b!0.2!sf!bf!cb!35!100!9!stop!",
     5000,
     "ok!closed 0.2 of the buy orders",
     {}},
    {"too many requests (141) are waited out",
     [](ExpertBench& b) {
       b.broker.rules.throttle.maxRequests = 1;
       b.broker.rules.throttle.windowMs = 1000;
     },
     {kBuy, kBuy},
     u"b!0.2!sf!bf!cb!35!100!9!stop!",
     6000,
     "ok!closed 0.2 of the buy orders",
     {}},
};

TEST(ExpertServer, RidesOutWhatARealServerDoes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ExpertBench bench;
    bench.StartAll();
    for (const std::u16string& command : c.before)
      ASSERT_EQ(Narrow(bench.Send(command, 1500)).substr(0, 3), "ok!") << Narrow(command);
    c.set(bench);
    const std::string answer = Narrow(bench.Send(c.command, c.ms));
    EXPECT_EQ(answer.substr(0, c.answer.size()), c.answer) << answer;
    std::vector<sim::Millilots> lots;
    for (const sim::Order& order : bench.Orders()) lots.push_back(order.lot);
    EXPECT_EQ(lots, c.lots);
  }
}

}  // namespace
