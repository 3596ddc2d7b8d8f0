// The shipped expert, compiled as C++, taking the panel's commands on a
// simulated broker: every command kind and close mode, the "-" distances,
// malformed commands, the commands the panel composes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/commands.h"
#include "tests/support/expert_bench.h"

namespace {

using testing_support::ExpertBench;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The open orders as "buy 10 @110012 sl 109977 tp 110112", lots in hundredths.
std::string Book(const ExpertBench& bench) {
  std::string text;
  for (const sim::Order& order : bench.Orders()) {
    if (!text.empty()) text += "; ";
    text += (order.side == sim::Side::Buy ? "buy " : "sell ") + std::to_string(order.lot / 10) + " @" +
            std::to_string(order.openPrice);
    if (order.stopLoss) text += " sl " + std::to_string(order.stopLoss);
    if (order.takeProfit) text += " tp " + std::to_string(order.takeProfit);
  }
  return text;
}

struct Scenario {
  const char* what;
  std::vector<std::u16string> before;  // carried out first, each must succeed
  std::u16string command;
  std::string answer;  // its start
  std::string book;
};

// The quote stays at bid 1.10000, ask 1.10012.
const Scenario kScenarios[] = {
    {"buy, stops from the price",
     {},
     u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!",
     "ok!opened #100001 buy 0.1 at 1.10012",
     "buy 10 @110012 sl 109977 tp 110112"},
    {"sell, stops from the price",
     {},
     u"s!0.3!sf!bf!f!35!100$tpc$!999!stop!",
     "ok!opened #100001 sell 0.3 at 1.10000",
     "sell 30 @110000 sl 110035 tp 109900"},
    {"no stops when their texts are empty", {}, u"b!1!sf!bf!f!!$tpc$!999!stop!", "ok!opened", "buy 100 @110012"},
    {"one try when the lifetime is empty",
     {},
     u"b!0.1!sf!bf!f!35!100$tpc$!!stop!",
     "ok!opened",
     "buy 10 @110012 sl 109977 tp 110112"},
    {"\"-\": stops from the side's first order",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!", u"s!0.1!sf!bf!f!!$tpc$!9!stop!"},
     u"b!0.2!sf!bf!f!-50!-80$tpc$!999!stop!",
     "ok!opened #100003",
     "buy 10 @110012; sell 10 @110000; buy 20 @110012 sl 109962 tp 110092"},
    {"\"-\" with no order on the side: from the price",
     {u"s!0.1!sf!bf!f!!$tpc$!9!stop!"},
     u"b!0.2!sf!bf!f!-50!-80$tpc$!999!stop!",
     "ok!",
     "sell 10 @110000; buy 20 @110012 sl 109962 tp 110092"},
    {"cb closes that much of the buys, oldest first",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!", u"b!0.2!sf!bf!f!!$tpc$!9!stop!", u"s!0.1!sf!bf!f!!$tpc$!9!stop!"},
     u"b!0.2!sf!bf!cb!35!100!999!stop!",
     "ok!closed 0.2 of the buy orders",
     "sell 10 @110000; buy 10 @110012"},  // the rest of the second under a new ticket
    {"cs closes the sells",
     {u"s!0.3!sf!bf!f!!$tpc$!9!stop!", u"b!0.1!sf!bf!f!!$tpc$!9!stop!"},
     u"s!0.3!sf!bf!cs!35!100!999!stop!",
     "ok!closed 0.3 of the sell orders",
     "buy 10 @110012"},
    {"cb with more than is open closes what there is",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!"},
     u"b!0.5!sf!bf!cb!35!100!999!stop!",
     "ok!closed 0.1 of the buy orders",
     ""},
    {"cb with nothing open", {}, u"b!0.1!sf!bf!cb!35!100!999!stop!", "err!no buy orders to close", ""},
    {"cn nets the opposite order against the other side",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!", u"b!0.2!sf!bf!f!!$tpc$!9!stop!"},
     u"s!0.2!sf!bf!cn!35!100!999!stop!",
     "ok!netted 0.2 of the buy orders",
     "buy 10 @110012"},
    {"cn larger than the other side nets what there is; the rest stays open under its new ticket",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!"},
     u"s!0.3!sf!bf!cn!35!100!999!stop!",
     "ok!netted 0.1 of the buy orders, #100003 0.2 stays open",
     "sell 20 @110000"},
    {"cn smaller than the oldest order leaves that order's rest",
     {u"b!0.5!sf!bf!f!!$tpc$!9!stop!"},
     u"s!0.2!sf!bf!cn!35!100!999!stop!",
     "ok!netted 0.2 of the buy orders",
     "buy 30 @110012"},
    {"cf opens the opposite order and keeps both",
     {u"b!0.3!sf!bf!f!!$tpc$!9!stop!"},
     u"s!0.3!sf!bf!cf!35!100!999!stop!",
     "ok!locked: opened #100002 sell 0.3",
     "buy 30 @110012; sell 30 @110000"},
    {"ct closes one order by its ticket",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!", u"b!0.2!sf!bf!f!!$tpc$!9!stop!"},
     u"ct!100001!stop!stop!stop!stop!stop!stop!stop!stop",
     "ok!closed #100001 buy 0.1",
     "buy 20 @110012"},
    {"ct of no open order", {}, u"ct!555!stop!stop!stop!stop!stop!stop!stop!stop", "err!no open order #555", ""},
    {"ct of a closed order",
     {u"b!0.1!sf!bf!f!!$tpc$!9!stop!", u"ct!100001!stop!stop!stop!stop!stop!stop!stop!stop"},
     u"ct!100001!stop!stop!stop!stop!stop!stop!stop!stop",
     "err!no open order #100001",
     ""},
    {"unknown side", {}, u"x!0.1!sf!bf!f!35!100$tpc$!999!stop!", "err!malformed command: side", ""},
    {"lot of zero", {}, u"b!0!sf!bf!f!35!100$tpc$!999!stop!", "err!malformed command: lot", ""},
    {"lot that is no number", {}, u"b!1e3!sf!bf!f!35!100$tpc$!999!stop!", "err!malformed command: lot", ""},
    {"empty lot", {}, u"b!!sf!bf!f!35!100$tpc$!999!stop!", "err!malformed command: lot", ""},
    {"no end mark", {}, u"b!0.1!sf!bf!f!35!100$tpc$!999!", "err!malformed command: no end mark", ""},
    {"unknown kind", {}, u"b!0.1!sf!bf!cx!35!100!999!stop!", "err!malformed command: kind", ""},
    {"stop-loss shifted by a \"!\" typed into a field",
     {},
     u"b!0.1!sf!bf!f!3!5!100$tpc$!999!stop!",
     "err!malformed command: no end mark",
     ""},
    {"unknown policy", {}, u"b!0.1!sf!bf!f!35!100$tpx$!999!stop!", "err!malformed command: take-profit policy", ""},
    {"tpon without its flag", {}, u"b!0.1!sf!bf!f!35!100$tpon$3$!999!stop!", "err!malformed command: break-even", ""},
    {"lifetime that is no number", {}, u"b!0.1!sf!bf!f!35!100$tpc$!soon!stop!", "err!malformed command: lifetime", ""},
    {"bad sound flag", {}, u"b!0.1!sx!bf!f!35!100$tpc$!999!stop!", "err!malformed command: sound", ""},
    {"ticket that is no number",
     {},
     u"ct!abc!stop!stop!stop!stop!stop!stop!stop!stop",
     "err!malformed command: ticket",
     ""},
    {"a command longer than a command can be",
     {},
     u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!" + std::u16string(600, u'x'),
     "err!malformed command: command longer",
     ""},
};

TEST(ExpertCommands, EachKindAndCloseModeAndMalformedCommands) {
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.what);
    ExpertBench bench;
    bench.StartAll();
    for (const std::u16string& command : scenario.before)
      ASSERT_EQ(Narrow(bench.Send(command)).substr(0, 3), "ok!") << Narrow(command);
    const std::string answer = Narrow(bench.Send(scenario.command));
    EXPECT_EQ(answer.substr(0, std::string(scenario.answer).size()), scenario.answer) << answer;
    EXPECT_EQ(Book(bench), scenario.book);
    EXPECT_EQ(bench.Read(u"prikaz"), u"") << "taken and emptied";
    EXPECT_EQ(bench.terminal.OpenKeys(), 0);
  }
}

TEST(ExpertCommands, PublishesTheStatusInThePanelsFormats) {
  ExpertBench bench;
  bench.StartAll();
  bench.Send(u"b!0.1!sf!bf!f!!$tpc$!9!stop!");
  bench.Send(u"s!0.3!sf!bf!f!!$tpc$!9!stop!");
  bench.Tick(-20);
  EXPECT_EQ(bench.Read(u"lock"), u"0.1!0.3!-0.2");
  EXPECT_EQ(bench.Read(u"bid_ask"), u"EURUSD!1.09980!1.09992!12");
  // Buy 0.1 from 1.10012 to 1.09980: -3.20; sell 0.3 from 1.10000 to 1.09992: +2.40.
  EXPECT_EQ(bench.Read(u"profit"), u"-0.80");
  EXPECT_EQ(bench.Read(u"r_ord"), u"2!100001!buy!0.1!1.10012!100002!sell!0.3!1.10000");
  EXPECT_EQ(
      bench.Read(u"macd_uroven"), std::u16string(u"") + [&] {
        const std::string level = std::to_string(bench.broker.market().MacdLevel());
        return std::u16string(level.begin(), level.end());
      }());
  EXPECT_FALSE(bench.Read(u"macd_napravl").empty());
}

TEST(ExpertCommands, TheSameTextWrittenTwiceIsTwoCommands) {
  ExpertBench bench;
  bench.StartAll();
  bench.Send(u"b!0.1!sn!bf!f!35!100$tpc$!999!stop!");
  bench.Send(u"b!0.1!sn!bf!f!35!100$tpc$!999!stop!");
  EXPECT_EQ(bench.Orders().size(), 2u);
  EXPECT_EQ(bench.terminal.sounds, std::vector<std::u16string>({u"ok.wav", u"ok.wav"})) << "sn";
  bench.Send(u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!");
  EXPECT_EQ(bench.terminal.sounds.size(), 2u) << "sf";
  // Two equal answers still differ, so that the panel sees the second one.
  const std::u16string first = (bench.Send(u"q!"), bench.Read(u"otvet"));
  const std::u16string second = (bench.Send(u"q!"), bench.Read(u"otvet"));
  EXPECT_EQ(exchange::AnswerWords(first), exchange::AnswerWords(second));
  EXPECT_NE(first, second);
}

TEST(ExpertCommands, JournalsEachCommandAndItsOutcome) {
  ExpertBench bench;
  bench.StartAll();
  bench.Send(u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!");
  bench.Send(u"q!");
  const std::vector<std::u16string> expected = {
      u"took command b!0.1!sf!bf!f!35!100$tpc$!999!stop!",
      u"command b!0.1!sf!bf!f!35!100$tpc$!999!stop!: ok!opened #100001 buy 0.1 at 1.10012 SL 1.09977 TP 1.10112",
      u"took command q!",
      u"command q!: err!malformed command: side \"q\" is not b, s or ct",
  };
  EXPECT_EQ(bench.terminal.journal, expected);
}

TEST(ExpertCommands, UnderstandsEveryCommandThePanelComposes) {
  using exchange::CloseMode;
  using exchange::Side;
  using exchange::TpPolicyKind;
  const exchange::OrderSettings settings{true, false, u"35", u"100", u"999"};
  std::vector<std::u16string> commands;
  for (const Side side : {Side::Buy, Side::Sell}) {
    for (const bool first : {false, true})
      for (const TpPolicyKind policy :
           {TpPolicyKind::EachOwn, TpPolicyKind::Common, TpPolicyKind::CommonWithSettings, TpPolicyKind::BreakEvenEach})
        for (const bool ladder : {false, true})
          commands.push_back(
              exchange::OpenCommand(side, u"0.1", settings, first, exchange::PolicyTag(policy, u"3", ladder, u"2")));
    for (const CloseMode mode : {CloseMode::Overlap, CloseMode::Standard, CloseMode::Plain})
      commands.push_back(exchange::CloseCommand(side, u"0.1", settings, mode));
  }
  commands.push_back(exchange::SingleOrderCloseCommand(u"100001"));
  for (const std::u16string& command : commands) {
    SCOPED_TRACE(Narrow(command));
    ExpertBench bench;
    bench.StartAll();
    // Something to close for the close commands.
    ASSERT_EQ(Narrow(bench.Send(u"b!0.1!sf!bf!f!!$tpc$!9!stop!")).substr(0, 3), "ok!");
    ASSERT_EQ(Narrow(bench.Send(u"s!0.1!sf!bf!f!!$tpc$!9!stop!")).substr(0, 3), "ok!");
    EXPECT_EQ(Narrow(bench.Send(command)).substr(0, 3), "ok!");
  }
}

}  // namespace
