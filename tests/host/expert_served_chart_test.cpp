// Which expert acts when the panel names the chart it serves in `grafik`:
// two terminals logged in with one account number share one key, and of all
// the experts in both only the one on the named chart may trade or write.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/broker.h"
#include "sim/expert_program.h"
#include "tests/support/fake_terminal.h"

namespace {

using testing_support::FakeTerminal;

constexpr char16_t kKey[] = u"12345";
const std::u16string kBuy = u"b!0.1!sf!bf!f!35!100$tpc$!999!stop!";

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::u16string Decimal(int window) {
  const std::string text = std::to_string(window);
  return std::u16string(text.begin(), text.end());
}

// Two terminals on one account at two servers, each with its own broker: A
// with two charts (the first in front), B with one. Every chart runs the
// expert.
struct TwoTerminals {
  enum Chart { kA, kA2, kB };

  TwoTerminals() {
    AddTerminal(u"12345: Server-A - EURUSD,H1", 2);
    AddTerminal(u"12345: Server-B - EURUSD,H1", 1);
    experts.push_back(std::make_unique<mql4::ExpertProgram>(terminal, brokerA, charts[kA]));
    experts.push_back(std::make_unique<mql4::ExpertProgram>(terminal, brokerA, charts[kA2]));
    experts.push_back(std::make_unique<mql4::ExpertProgram>(terminal, brokerB, charts[kB]));
  }

  FakeTerminal terminal;
  sim::Broker brokerA{1};
  sim::Broker brokerB{2};
  std::vector<int> charts;
  std::vector<std::unique_ptr<mql4::ExpertProgram>> experts;

  void Start(const std::vector<Chart>& which) {
    for (const Chart chart : which) experts[chart]->OnInit();
  }
  void Name(const std::u16string& value) { terminal.registry[kKey][u"grafik"] = value; }
  void NameChart(Chart chart) { Name(Decimal(charts[chart])); }
  // Moves the clock by `ms` with the timer events of every started expert.
  void Run(unsigned ms) {
    for (unsigned passed = 0; passed < ms; passed += 5) {
      terminal.now += 5;
      for (auto& expert : experts)
        if (expert->TimerMilliseconds() && terminal.now % expert->TimerMilliseconds() == 0) expert->OnTimer();
    }
  }
  void Send(const std::u16string& command) {
    terminal.registry[kKey][u"prikaz"] = command;
    Run(150);
  }
  bool Serving(Chart chart) const {
    return Narrow(experts[chart]->ChartComment()).find("serving the panel") != std::string::npos;
  }
  std::size_t Orders(const sim::Broker& broker) const { return broker.book().Orders().size(); }

 private:
  // A main window whose seventh child holds `frames` chart frames, the
  // first on top, each with its chart window.
  void AddTerminal(std::u16string title, int frames) {
    const int main = terminal.AddWindow(0, std::move(title));
    int workspace = 0;
    for (int i = 0; i < 7; ++i) workspace = terminal.AddWindow(main);
    for (int i = 0; i < frames; ++i) charts.push_back(terminal.AddWindow(terminal.AddWindow(workspace)));
  }
};

TEST(ServedChart, OnlyTheExpertOnTheNamedChartActs) {
  struct Case {
    const char* what;
    std::u16string named;          // "A", "A2", "B": that chart's handle; else the text itself; "-": no value
    std::vector<bool> serving;     // A, A2, B
    std::size_t ordersA, ordersB;  // after one command
  };
  const Case cases[] = {
      {"A's chart in front", u"A", {true, false, false}, 1, 0},
      {"B's chart", u"B", {false, false, true}, 0, 1},
      {"A's chart behind another: the name wins over the front", u"A2", {false, true, false}, 1, 0},
      {"no chart: the panel sits on a chart without the expert", u"0", {false, false, false}, 0, 0},
      {"not a number", u"chart", {false, false, false}, 0, 0},
      {"the handle with a blank before it", u" A", {false, false, false}, 0, 0},
      {"longer than any command", std::u16string(600, u'7'), {false, false, false}, 0, 0},
      {"no value, from a panel that names none: each terminal's chart in front", u"-", {true, false, true}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoTerminals t;
    if (c.named == u"A")
      t.NameChart(TwoTerminals::kA);
    else if (c.named == u"A2")
      t.NameChart(TwoTerminals::kA2);
    else if (c.named == u"B")
      t.NameChart(TwoTerminals::kB);
    else if (c.named == u" A")
      t.Name(u" " + Decimal(t.charts[TwoTerminals::kA]));
    else if (c.named != u"-")
      t.Name(c.named);
    t.Start({TwoTerminals::kA, TwoTerminals::kA2, TwoTerminals::kB});
    t.Run(100);
    EXPECT_EQ(t.Serving(TwoTerminals::kA), c.serving[0]);
    EXPECT_EQ(t.Serving(TwoTerminals::kA2), c.serving[1]);
    EXPECT_EQ(t.Serving(TwoTerminals::kB), c.serving[2]);
    // With two acting, which one takes a command first is a race.
    if (c.named == u"-") continue;
    t.Send(kBuy);
    EXPECT_EQ(t.Orders(t.brokerA), c.ordersA);
    EXPECT_EQ(t.Orders(t.brokerB), c.ordersB);
  }
}

TEST(ServedChart, AnExpertStandingByWritesNothing) {
  TwoTerminals t;
  t.NameChart(TwoTerminals::kA);
  t.Start({TwoTerminals::kB});  // B alone: whatever appears under the key is its doing
  t.Send(kBuy);
  t.Run(1000);
  EXPECT_TRUE(Narrow(t.experts[TwoTerminals::kB]->ChartComment()).find("standing by") != std::string::npos);
  const std::map<std::u16string, std::u16string> expected = {{u"grafik", Decimal(t.charts[TwoTerminals::kA])},
                                                             {u"prikaz", kBuy}};
  EXPECT_EQ(t.terminal.registry[kKey], expected) << "no puls, no otvet, no publication, the command untouched";
  t.experts[TwoTerminals::kB]->OnDeinit(0);
  EXPECT_EQ(t.terminal.registry[kKey], expected);
}

TEST(ServedChart, EachPressTradesOnceWhereThePanelIsAndTheExpertLeftBehindKeepsTheOthersPulse) {
  TwoTerminals t;
  t.NameChart(TwoTerminals::kA);
  t.Start({TwoTerminals::kA, TwoTerminals::kB});
  t.Run(100);
  t.Send(kBuy);
  EXPECT_EQ(t.Orders(t.brokerA), 1u);
  EXPECT_EQ(t.Orders(t.brokerB), 0u);

  // The panel moves to B. B takes over before A's timer has seen the change,
  // and A is removed right then: the pulse under the key is B's now.
  t.NameChart(TwoTerminals::kB);
  t.terminal.now += 25;
  t.experts[TwoTerminals::kB]->OnTimer();
  ASSERT_TRUE(t.Serving(TwoTerminals::kB));
  const std::u16string pulseOfB = t.terminal.Value(kKey, u"puls");
  ASSERT_FALSE(pulseOfB.empty());
  t.experts[TwoTerminals::kA]->OnDeinit(0);
  EXPECT_EQ(t.terminal.Value(kKey, u"puls"), pulseOfB);

  t.Send(kBuy);
  EXPECT_EQ(t.Orders(t.brokerA), 1u);
  EXPECT_EQ(t.Orders(t.brokerB), 1u);

  // B, removed while it serves, takes its pulse with it.
  t.experts[TwoTerminals::kB]->OnDeinit(0);
  EXPECT_FALSE(t.terminal.Has(kKey, u"puls"));
}

TEST(ServedChart, TakingOverCarriesOutOnlyACommandWrittenOnceThePanelNamedTheChart) {
  struct Case {
    const char* what;
    bool waitedBefore;  // the command was there while B stood by
    unsigned heldUpMs;  // the terminal held B's timer up before the switch
    std::size_t ordersB;
  };
  const Case cases[] = {
      {"written after the switch: a press right after it", false, 0, 1},
      {"waiting from before the switch, written for another chart", true, 0, 0},
      {"written after the switch, but B was held up for two seconds", false, 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoTerminals t;
    t.NameChart(TwoTerminals::kA);
    t.Start({TwoTerminals::kB});  // A is gone or paused: nothing else takes the command
    if (c.waitedBefore) t.terminal.registry[kKey][u"prikaz"] = kBuy;
    t.Run(100);
    t.terminal.now += c.heldUpMs;
    t.NameChart(TwoTerminals::kB);
    if (!c.waitedBefore) t.terminal.registry[kKey][u"prikaz"] = kBuy;
    t.Run(100);
    EXPECT_TRUE(t.Serving(TwoTerminals::kB));
    EXPECT_EQ(t.Orders(t.brokerB), c.ordersB);
    const std::string answer = Narrow(t.terminal.Value(kKey, u"otvet"));
    EXPECT_EQ(answer.starts_with("ok!opened"), c.ordersB == 1) << answer;
    EXPECT_EQ(answer.find("discarded") != std::string::npos, c.ordersB == 0) << answer;
  }
}

}  // namespace
