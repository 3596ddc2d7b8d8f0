// The shipped expert against what brokers impose and what prices do: lot
// step and limits, stop and freeze levels, market execution, FIFO and
// no-hedging accounts, retries within and past a command's lifetime, the
// take-profit policies as prices move, and which chart's expert acts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/expert_bench.h"

namespace {

using testing_support::ExpertBench;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

bool Contains(const std::u16string& text, const std::string& part) {
  return Narrow(text).find(part) != std::string::npos;
}

const std::u16string kBuy = u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!";

struct Rule {
  const char* what;
  std::function<void(sim::BrokerRules&)> set;
  std::vector<std::u16string> before;
  std::u16string command;
  std::string answer;                // a part of it
  std::vector<sim::Millilots> lots;  // of the open orders afterwards, in thousandths
};

const Rule kRules[] = {
    {"a lot off the step is cut down to it",
     [](sim::BrokerRules& r) { r.lotStep = r.minLot = 100; },
     {},
     u"b!0.25!sf!bf!f!35!100$tpc$!999!stop!",
     "lot cut to 0.2",
     {200}},
    {"a lot below the minimum opens nothing",
     [](sim::BrokerRules& r) { r.minLot = 100; },
     {},
     u"b!0.05!sf!bf!f!35!100$tpc$!999!stop!",
     "err!lot 0.05 is below the broker's minimum 0.1",
     {}},
    {"a lot above the maximum opens the maximum, never more",
     [](sim::BrokerRules& r) { r.maxLot = 1000; },
     {},
     u"b!3!sf!bf!f!35!100$tpc$!999!stop!",
     "ok!opened #100001 buy 1 ",
     {1000}},
    {"a stop inside the stop level moves out to it",
     [](sim::BrokerRules& r) { r.stopLevel = 50; },
     {},
     kBuy,
     "SL 1.09950 TP 1.10112, SL moved to the broker's stop level",
     {100}},
    {"market execution: the stops follow the opening",
     [](sim::BrokerRules& r) { r.stopsAtOpening = false; },
     {},
     kBuy,
     "ok!opened #100001 buy 0.1 at 1.10012 SL 1.09977 TP 1.10112",
     {100}},
    {"FIFO: a younger order does not close first",
     [](sim::BrokerRules& r) { r.fifo = true; },
     {kBuy, kBuy},
     u"ct!100002!stop!stop!stop!stop!stop!stop!stop!stop",
     "err!the account closes the oldest order first only",
     {100, 100}},
    {"FIFO: a row close goes oldest first",
     [](sim::BrokerRules& r) { r.fifo = true; },
     {kBuy, kBuy},
     u"b!0.2!sf!bf!cb!35!100!999!stop!",
     "ok!closed 0.2 of the buy orders",
     {}},
    {"no hedging: no order against the other side",
     [](sim::BrokerRules& r) { r.hedging = false; },
     {kBuy},
     u"s!0.1!sf!bf!f!35!100$tpc$!999!stop!",
     "err!the account allows no opposite orders",
     {100}},
    {"no hedging: cn closes the plain way",
     [](sim::BrokerRules& r) { r.hedging = false; },
     {kBuy, kBuy},
     u"s!0.1!sf!bf!cn!35!100!999!stop!",
     "ok!closed 0.1 of the buy orders, the account allows no opposite orders",
     {100}},
    {"no hedging: cf cannot lock",
     [](sim::BrokerRules& r) { r.hedging = false; },
     {kBuy},
     u"s!0.1!sf!bf!cf!35!100!999!stop!",
     "err!the account allows no opposite orders",
     {100}},
    {"a lot step of 0.001 keeps the third decimal and never rounds up",
     [](sim::BrokerRules& r) { r.lotStep = r.minLot = 1; },
     {},
     u"b!0.1359!sf!bf!f!35!100$tpc$!999!stop!",
     "ok!opened #100001 buy 0.135 ",
     {135}},
    {"a partial close leaves no rest below the minimum lot",
     [](sim::BrokerRules& r) { r.minLot = 100; },
     {u"b!0.3!sf!bf!f!35!100$tpc$!999!stop!"},
     u"b!0.25!sf!bf!cb!35!100!999!stop!",
     "ok!closed 0.2 of the buy orders, 0.05 not closed: it would leave less than the broker's minimum",
     {100}},
    {"FIFO: the rest of a partly closed order is as old as the order",
     [](sim::BrokerRules& r) { r.fifo = true; },
     {kBuy, kBuy, u"b!0.05!sf!bf!cb!35!100!999!stop!"},
     u"b!0.1!sf!bf!cb!35!100!999!stop!",
     "ok!closed 0.1 of the buy orders",
     {50}},
    {"a floating stop level refuses the stops: the order is closed again, not left without them",
     [](sim::BrokerRules& r) { r.hiddenStopLevel = 50; },
     {},
     kBuy,
     "err!opened #100001 but the broker refused its SL/TP (invalid stops): closed it again",
     {}},
};

std::vector<sim::Millilots> Lots(const ExpertBench& bench) {
  std::vector<sim::Millilots> lots;
  for (const sim::Order& order : bench.Orders()) lots.push_back(order.lot);
  return lots;
}

TEST(ExpertRules, EachBrokerRuleIsKeptAndSaidSo) {
  for (const Rule& rule : kRules) {
    SCOPED_TRACE(rule.what);
    ExpertBench bench;
    bench.StartAll();
    // A second apart: orders opened in the same second are as old as each other.
    for (const std::u16string& command : rule.before) ASSERT_TRUE(Contains(bench.Send(command, 1000), "ok!"));
    rule.set(bench.broker.rules);
    // Time enough for an order's stops to be tried and given up.
    const std::u16string answer = bench.Send(rule.command, 20000);
    EXPECT_TRUE(Contains(answer, rule.answer)) << Narrow(answer);
    EXPECT_EQ(Lots(bench), rule.lots);
  }
}

TEST(ExpertRules, MarketExecutionOrdersGetTheirStopsRightAfter) {
  ExpertBench bench;
  bench.StartAll();
  bench.broker.rules.stopsAtOpening = false;
  bench.Send(kBuy);
  ASSERT_EQ(bench.Orders().size(), 1u);
  EXPECT_EQ(bench.Orders()[0].stopLoss, 109977);
  EXPECT_EQ(bench.Orders()[0].takeProfit, 110112);
}

TEST(ExpertRules, RetriesWithinTheLifetimeAndDropsTheCommandPastIt) {
  struct Case {
    const char* what;
    int error;
    int failures;
    std::u16string command;
    unsigned ms;
    std::string answer;
    std::size_t orders;
  };
  const Case cases[] = {
      {"requotes, then it opens once", mql4::ERR_REQUOTE, 3, kBuy, 3000, "ok!opened #100001", 1},
      {"busy trade context, then it opens once", mql4::ERR_TRADE_CONTEXT_BUSY, 5, kBuy, 4000, "ok!opened", 1},
      {"off quotes past a lifetime of 1 s", mql4::ERR_OFF_QUOTES, 100, u"b!0.1!sf!bf!f!35!100$tpc$!1!stop!", 2500,
       "err!lifetime of 1 s ran out: off quotes", 0},
      {"market closed, no lifetime: one try", mql4::ERR_MARKET_CLOSED, 100, u"b!0.1!sf!bf!f!35!100$tpc$!!stop!", 500,
       "err!one try, no lifetime: market closed", 0},
      {"a refusal that will not pass ends it at once", mql4::ERR_TRADE_DISABLED, 1, kBuy, 500, "err!trading disabled",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpertBench bench;
    bench.StartAll();
    bench.broker.FailNext(c.error, c.failures);
    const std::u16string answer = bench.Send(c.command, c.ms);
    EXPECT_TRUE(Contains(answer, c.answer)) << Narrow(answer);
    EXPECT_EQ(bench.Orders().size(), c.orders);
  }
}

TEST(ExpertRules, BestPriceWaitsForThePriceOfTheMomentItWasTaken) {
  ExpertBench bench;
  bench.StartAll();
  bench.Send(kBuy);
  bench.broker.FailNext(mql4::ERR_REQUOTE);
  bench.Send(u"b!0.1!sf!bn!cb!35!100!999!stop!", 50);
  ASSERT_EQ(bench.Orders().size(), 1u) << "taken and requoted";
  bench.Tick(-3);
  bench.Run(500);
  EXPECT_EQ(bench.Orders().size(), 1u) << "the bid got worse: no close";
  bench.Tick(3);
  bench.Run(200);
  EXPECT_TRUE(bench.Orders().empty());
  EXPECT_EQ(bench.Answer(), u"ok!closed 0.1 of the buy orders");
}

// Buys at 1.10012 and 1.09762, then the bid falls to 1.09500: both are over
// twice the take-profit of 100 points in drawdown.
struct Ladder {
  ExpertBench bench;
  explicit Ladder(const std::u16string& tag) {
    bench.StartAll();
    bench.Send(u"b!0.1!sf!bf!f!!100$" + tag + u"!999!stop!");
    bench.Tick(-250);
    bench.Send(u"b!0.1!sf!bf!f!!100$" + tag + u"!999!stop!");
    bench.Tick(-250);
    bench.Run(200);
  }
  std::vector<std::int64_t> TakeProfits() const {
    std::vector<std::int64_t> prices;
    for (const sim::Order& order : bench.Orders()) prices.push_back(order.takeProfit);
    return prices;
  }
};

TEST(ExpertPolicies, EachPolicySetsItsTakeProfitsAndKeepsThemAsPricesMove) {
  struct Case {
    std::u16string tag;
    std::vector<std::int64_t> deep;  // at the bottom
    std::vector<std::int64_t> back;  // after the bid came back up 300 points
  };
  const Case cases[] = {
      {u"tpc$", {110112, 109862}, {110112, 109862}},     {u"tpo$", {109987, 109987}, {109987, 109987}},
      {u"tpon$2$0", {109987, 109987}, {109987, 109987}}, {u"tpon$2$1", {109887, 109887}, {109887, 109887}},
      {u"tpon$3$1", {110012, 109862}, {110012, 109862}},  // #1 alone deep enough: its break-even
      {u"tpob$2$", {110012, 109762}, {110012, 109762}},  {u"tpob$3$", {110012, 109862}, {110012, 109862}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.tag));
    Ladder ladder(c.tag);
    EXPECT_EQ(ladder.TakeProfits(), c.deep);
    ladder.bench.Tick(300);
    ladder.bench.Run(200);
    EXPECT_EQ(ladder.TakeProfits(), c.back) << "joined orders keep their common take-profit";
  }
}

TEST(ExpertPolicies, AFrozenOrderGetsItsTakeProfitOnceThePriceLeavesTheFreezeLevel) {
  ExpertBench bench;
  bench.StartAll();
  bench.Send(u"b!0.1!sf!bf!f!!100$tpo$!999!stop!");
  bench.broker.rules.freezeLevel = 20;
  bench.Tick(95);  // the bid 17 points below the first order's take-profit
  bench.Send(u"b!0.1!sf!bf!f!!100$tpo$!999!stop!");
  ASSERT_EQ(bench.Orders().size(), 2u);
  EXPECT_EQ(bench.Orders()[0].takeProfit, 110112) << "frozen";
  EXPECT_NE(bench.Orders()[1].takeProfit, 110207);
  bench.Tick(-30);
  bench.Run(200);
  EXPECT_EQ(bench.Orders()[0].takeProfit, bench.Orders()[1].takeProfit);
}

TEST(ExpertSafety, ACommandWaitingAtTheStartIsDiscardedAndReported) {
  ExpertBench bench;
  bench.Write(u"prikaz", kBuy);
  bench.StartAll();
  bench.Run(200);
  EXPECT_TRUE(bench.Orders().empty());
  EXPECT_EQ(bench.Read(u"prikaz"), u"");
  EXPECT_TRUE(Contains(bench.Read(u"otvet"), "err!discarded a command that was waiting"));
  EXPECT_TRUE(Contains(bench.Send(kBuy), "ok!opened")) << "the next one is carried out";
}

TEST(ExpertSafety, OnlyTheExpertOnThePanelsChartActs) {
  ExpertBench bench(2);
  bench.StartAll();
  EXPECT_TRUE(Contains(bench.Send(kBuy), "ok!opened #100001"));
  EXPECT_EQ(bench.Orders().size(), 1u) << "one order for one command";
  EXPECT_TRUE(Contains(bench.expert(0).ChartComment(), "serving the panel under HKEY_CURRENT_USER\\12345"));
  EXPECT_TRUE(Contains(bench.expert(1).ChartComment(), "standing by"));

  bench.BringToTop(1);
  bench.Run(100);
  EXPECT_TRUE(Contains(bench.expert(1).ChartComment(), "serving"));
  EXPECT_TRUE(Contains(bench.expert(0).ChartComment(), "standing by"));
  EXPECT_TRUE(Contains(bench.Send(kBuy), "ok!opened #100002"));
  EXPECT_EQ(bench.Orders().size(), 2u);
}

TEST(ExpertSafety, ATimerThatDidNotStartIsSaidAndTicksServeMeanwhile) {
  ExpertBench bench;
  bench.expert().timerFails = true;
  bench.StartAll();
  EXPECT_TRUE(Contains(bench.expert().ChartComment(), "its timer did not start")) << "not \"serving\" alone";
  ASSERT_FALSE(bench.terminal.journal.empty());
  EXPECT_TRUE(Contains(bench.terminal.journal[0], "the timer did not start"));
  bench.Write(u"prikaz", kBuy);
  bench.Tick(1);
  EXPECT_EQ(bench.Orders().size(), 1u);
  bench.expert().timerFails = false;
  bench.terminal.now += 5000;  // ticks come seldom
  bench.Write(u"prikaz", kBuy);
  bench.Tick(1);
  EXPECT_EQ(bench.Orders().size(), 2u) << "the timer's start is no stall";
  EXPECT_TRUE(Contains(bench.expert().ChartComment(), "serving the panel"));
  EXPECT_FALSE(Contains(bench.expert().ChartComment(), "did not start"));
}

// The expert's globals keep their values through a change of the chart's
// symbol or period: OnInit has to set what the expert relies on.
TEST(ExpertSafety, AChartChangeStartsItAfresh) {
  ExpertBench bench;
  bench.StartAll();
  ASSERT_TRUE(Contains(bench.Send(kBuy), "ok!opened"));
  bench.Write(u"prikaz", kBuy);
  bench.expert().ChangeChart(u"EURUSD", 15);
  EXPECT_TRUE(Contains(bench.expert().ChartComment(), "serving the panel")) << "said again after Deinit cleared it";
  EXPECT_TRUE(Contains(bench.Read(u"otvet"), "err!discarded a command that was waiting"));
  EXPECT_TRUE(Contains(bench.Send(kBuy), "ok!opened #100002"));
  EXPECT_FALSE(bench.Read(u"puls").empty());
}

// A take-profit change the server refuses (a floating stop level here) is
// asked again every few seconds and logged once, not at every publication.
TEST(ExpertPolicies, ARefusedTakeProfitChangeIsRetriedEveryFewSecondsAndLoggedOnce) {
  ExpertBench bench;
  bench.StartAll();
  ASSERT_TRUE(Contains(bench.Send(u"b!0.1!sf!bf!f!!100$tpon$2$1!999!stop!"), "ok!opened"));
  bench.broker.rules.hiddenStopLevel = 1000;
  bench.Tick(-250);  // deep enough to join: its break-even, refused
  bench.Run(3000);
  int logged = 0;
  for (const std::u16string& line : bench.terminal.journal)
    logged += Contains(line, "take-profit of #100001 not moved");
  EXPECT_EQ(logged, 1);
  bench.broker.rules.hiddenStopLevel = 0;
  bench.Run(6000);
  EXPECT_EQ(bench.Orders()[0].takeProfit, bench.Orders()[0].openPrice) << "set once the server lets it";
}

TEST(ExpertSafety, WithoutDllImportsItSaysSoAndDoesNothing) {
  ExpertBench bench;
  bench.expert().dllsAllowed = false;
  bench.StartAll();
  bench.Write(u"prikaz", kBuy);
  bench.Run(300);
  EXPECT_EQ(bench.Read(u"prikaz"), kBuy);
  EXPECT_FALSE(bench.terminal.Has(ExpertBench::kKey, u"lock"));
  EXPECT_TRUE(Contains(bench.expert().ChartComment(), "allow DLL imports"));
  ASSERT_EQ(bench.terminal.journal.size(), 1u);
  EXPECT_TRUE(Contains(bench.terminal.journal[0], "DLL imports are not allowed"));
}

TEST(ExpertPulse, SaysWhetherItCanTradeNowAndGoesWithTheExpert) {
  struct Case {
    const char* state;
    std::function<void(ExpertBench&)> set;
  };
  const Case cases[] = {
      {"ok", [](ExpertBench&) {}},
      {"no connection", [](ExpertBench& b) { b.broker.rules.connected = false; }},
      {"autotrading off", [](ExpertBench& b) { b.broker.rules.autoTrading = false; }},
      {"trade context busy", [](ExpertBench& b) { b.broker.rules.contextBusy = true; }},
      {"live trading off for the expert", [](ExpertBench& b) { b.expert().liveTrading = false; }},
      {"market closed", [](ExpertBench& b) { b.broker.rules.marketOpen = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ExpertBench bench;
    bench.StartAll();
    c.set(bench);
    bench.Run(500);
    const std::string pulse = Narrow(bench.Read(u"puls"));
    const std::size_t mark = pulse.find('!');
    ASSERT_NE(mark, std::string::npos) << pulse;
    EXPECT_LE(bench.terminal.now - std::stoul(pulse.substr(0, mark)), 500u) << pulse;
    EXPECT_EQ(pulse.substr(mark + 1), c.state);
    bench.expert().OnDeinit(0);
    EXPECT_FALSE(bench.terminal.Has(ExpertBench::kKey, u"puls"));
  }
}

}  // namespace
