// The MQL4 emulation against its reference and against what trade servers
// do: each row is a place where a kinder emulation let the expert's tests
// pass while a terminal would not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/broker.h"
#include "sim/expert_program.h"
#include "tests/support/fake_terminal.h"

namespace {

using namespace mql4;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// One chart's program on a broker whose quote stands at 1.10000 / 1.10012
// until a test moves it.
struct Desk {
  testing_support::FakeTerminal terminal;
  sim::Broker broker{1};
  Runtime mql{terminal, broker, 0};

  int Buy(double lots, int slippage = 3) { return mql.OrderSend("EURUSD", OP_BUY, lots, mql.Ask, slippage, 0, 0); }
  int Sell(double lots, int slippage = 3) { return mql.OrderSend("EURUSD", OP_SELL, lots, mql.Bid, slippage, 0, 0); }
  bool Close(int ticket, double lots, int slippage = 3) {
    if (!mql.OrderSelect(ticket, SELECT_BY_TICKET)) return false;
    return mql.OrderClose(ticket, lots, mql.OrderType() == OP_BUY ? mql.Bid : mql.Ask, slippage);
  }
  std::vector<std::int64_t> OpenTickets() const {
    std::vector<std::int64_t> tickets;
    for (const sim::Order& order : broker.book().Orders()) tickets.push_back(order.ticket);
    return tickets;
  }
};

TEST(Mql4Strings, StringSubstrReadsToTheEndForALengthOfZeroOrLess) {
  struct Case {
    int start, length;
    const char* expected;
  };
  const Case cases[] = {
      {1, 0, "bc"}, {1, -1, "bc"}, {0, 2, "ab"}, {2, 5, "c"}, {3, 0, ""}, {-1, 1, ""}, {0, -7, "abc"},
  };
  Desk desk;
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(desk.mql.StringSubstr("abc", c.start, c.length).text()), c.expected)
        << c.start << ", " << c.length;
  }
  EXPECT_EQ(Narrow(desk.mql.StringSubstr("abc", 1).text()), "bc") << "the default length";
}

TEST(Mql4Orders, SelectByTicketFindsClosedOrdersAndThePoolsHoldWhatTheServerKeeps) {
  // #100001 closed whole; #100002 closed in part, its rest open as #100003.
  Desk desk;
  desk.terminal.now = 5000;
  ASSERT_EQ(desk.Buy(0.1), 100001);
  ASSERT_EQ(desk.Sell(0.3), 100002);
  ASSERT_TRUE(desk.Close(100001, 0.1));
  desk.terminal.now = 9000;
  ASSERT_TRUE(desk.Close(100002, 0.1));
  struct Case {
    const char* what;
    int index, select, pool;
    int ticket;  // selected; 0: the select fails
    bool closed;
    double lots;
  };
  const Case cases[] = {
      {"a closed ticket, pool of open orders ignored", 100001, SELECT_BY_TICKET, MODE_TRADES, 100001, true, 0.1},
      {"a closed ticket, history pool", 100001, SELECT_BY_TICKET, MODE_HISTORY, 100001, true, 0.1},
      {"a ticket closed in part holds the part", 100002, SELECT_BY_TICKET, MODE_TRADES, 100002, true, 0.1},
      {"its rest, open under a new ticket", 100003, SELECT_BY_TICKET, MODE_HISTORY, 100003, false, 0.2},
      {"no such ticket", 99, SELECT_BY_TICKET, MODE_TRADES, 0, false, 0},
      {"history by position", 1, SELECT_BY_POS, MODE_HISTORY, 100002, true, 0.1},
      {"open orders by position", 0, SELECT_BY_POS, MODE_TRADES, 100003, false, 0.2},
      {"past the open orders", 1, SELECT_BY_POS, MODE_TRADES, 0, false, 0},
      {"past the history", 2, SELECT_BY_POS, MODE_HISTORY, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool selected = desk.mql.OrderSelect(c.index, c.select, c.pool);
    EXPECT_EQ(selected, c.ticket != 0);
    if (!selected) {
      EXPECT_EQ(desk.mql.GetLastError(), ERR_INVALID_TICKET);
      continue;
    }
    EXPECT_EQ(desk.mql.OrderTicket(), c.ticket);
    EXPECT_EQ(desk.mql.OrderCloseTime() != 0, c.closed);
    EXPECT_DOUBLE_EQ(desk.mql.OrderLots(), c.lots);
  }
  EXPECT_EQ(desk.mql.OrdersTotal(), 1);
  EXPECT_EQ(desk.mql.OrdersHistoryTotal(), 2);
  ASSERT_TRUE(desk.mql.OrderSelect(100003, SELECT_BY_TICKET));
  EXPECT_EQ(desk.mql.OrderOpenTime(), sim::Broker::kEpoch + 5) << "the rest keeps the opening time";
  EXPECT_EQ(Narrow(desk.mql.OrderComment().text()), "from #100002");
  ASSERT_TRUE(desk.mql.OrderSelect(100002, SELECT_BY_TICKET));
  EXPECT_EQ(desk.mql.OrderCloseTime(), sim::Broker::kEpoch + 9);
  EXPECT_FALSE(desk.mql.OrderClose(100001, 0.1, desk.mql.Bid, 3)) << "a closed order closes no more";
  EXPECT_EQ(desk.mql.GetLastError(), ERR_INVALID_TICKET);
}

TEST(Mql4Orders, WhatIsLeftOfAPartialCloseOrACloseByOpensUnderANewTicket) {
  struct Case {
    const char* what;
    double buy, sell;  // opened as #100001 and #100002
    bool closeBy;      // else a close of 0.1 of the buy
    bool done;
    std::vector<std::int64_t> open;  // tickets afterwards
    std::vector<double> openLots;
  };
  const Case cases[] = {
      {"a part closed", 0.3, 0.1, false, true, {100002, 100003}, {0.1, 0.2}},
      {"the whole order closed", 0.1, 0.1, false, true, {100002}, {0.1}},
      {"close-by, the buy larger", 0.5, 0.2, true, true, {100003}, {0.3}},
      {"close-by, the sell larger", 0.1, 0.4, true, true, {100003}, {0.3}},
      {"close-by of equal orders", 0.2, 0.2, true, true, {}, {}},
      {"a rest below the minimum lot is refused", 0.105, 0.1, false, false, {100001, 100002}, {0.105, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk;
    desk.broker.rules.lotStep = 1;
    ASSERT_EQ(desk.Buy(c.buy), 100001);
    ASSERT_EQ(desk.Sell(c.sell), 100002);
    const bool done = c.closeBy ? desk.mql.OrderCloseBy(100001, 100002) : desk.Close(100001, 0.1);
    EXPECT_EQ(done, c.done);
    if (!done) {
      EXPECT_EQ(desk.mql.GetLastError(), ERR_INVALID_TRADE_VOLUME);
    }
    EXPECT_EQ(desk.OpenTickets(), c.open);
    std::vector<double> lots;
    for (int i = 0; desk.mql.OrderSelect(i, SELECT_BY_POS); ++i) lots.push_back(desk.mql.OrderLots());
    EXPECT_EQ(lots, c.openLots);
  }
}

TEST(Mql4Orders, FifoClosesTheEarliestOpenedFirstWhereverThePoolPutsIt) {
  // #100001 at 1 s, #100002 at 2 s; a part of #100001 closes and its rest,
  // #100003, comes last in the pool yet is the oldest.
  Desk desk;
  desk.terminal.now = 1000;
  desk.Buy(0.3);
  desk.terminal.now = 2000;
  desk.Buy(0.1);
  desk.Close(100001, 0.1);
  desk.broker.rules.fifo = true;
  ASSERT_TRUE(desk.mql.OrderSelect(0, SELECT_BY_POS));
  EXPECT_EQ(desk.mql.OrderTicket(), 100002) << "position 0 is not the oldest";
  EXPECT_FALSE(desk.Close(100002, 0.1));
  EXPECT_EQ(desk.mql.GetLastError(), ERR_TRADE_PROHIBITED_BY_FIFO);
  EXPECT_TRUE(desk.Close(100003, 0.2));
}

TEST(Mql4Trading, ARequestIsARoundTripJudgedAtTheQuoteItArrivesAt) {
  struct Case {
    const char* what;
    sim::ServerTime server;
    std::int64_t moveMeanwhile;  // points, while the expert waits
    int slippage;
    int error;  // 0: opened
    std::int64_t openPrice;
  };
  const Case cases[] = {
      {"an instant server", {0, 0}, 0, 3, 0, 110012},
      {"the price moved within the slippage", {300, 300}, 2, 3, 0, 110014},
      {"the price moved past the slippage: requote", {300, 300}, 5, 3, ERR_REQUOTE, 0},
      {"a moved price, but no slippage allowed", {40, 90}, 1, 0, ERR_REQUOTE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk;
    desk.broker.rules.serverMs = c.server;
    unsigned waited = 0;
    desk.terminal.whileBlocked = [&](unsigned ms) {
      waited += ms;
      desk.broker.Shift(c.moveMeanwhile);
    };
    const unsigned before = desk.mql.GetTickCount();
    const double ask = desk.mql.Ask;
    const int ticket = desk.Buy(0.1, c.slippage);
    EXPECT_EQ(ticket > 0, c.error == 0);
    EXPECT_EQ(desk.mql.GetLastError(), c.error);
    if (ticket > 0) {
      EXPECT_EQ(desk.broker.book().Orders()[0].openPrice, c.openPrice);
    }
    EXPECT_EQ(desk.mql.GetTickCount() - before, waited) << "the clock moved through the wait";
    EXPECT_GE(waited, static_cast<unsigned>(c.server.minMs));
    EXPECT_LE(waited, static_cast<unsigned>(c.server.maxMs));
    EXPECT_EQ(desk.mql.Ask, ask) << "Ask changes only through RefreshRates";
    EXPECT_EQ(desk.mql.RefreshRates(), c.moveMeanwhile != 0);
    EXPECT_NEAR(desk.mql.MarketInfo("EURUSD", MODE_ASK), desk.mql.Ask, 1e-9);
  }
}

TEST(Mql4Trading, TheFirstRequestsOfEveryCommandAreRequoted) {
  // Two requotes a command. A command is a run of requests of one kind; it
  // ends with a success or a request of another kind.
  enum Request { kBuy, kSell, kCloseFirst, kModifyFirst };
  struct Step {
    Request request;
    int error;
  };
  const Step steps[] = {
      {kBuy, ERR_REQUOTE},        {kBuy, ERR_REQUOTE}, {kBuy, 0},  // #100001
      {kBuy, ERR_REQUOTE},                                         // a new command
      {kSell, ERR_REQUOTE},                                        // another kind: a new command
      {kSell, ERR_REQUOTE},       {kSell, 0},                      // #100002
      {kCloseFirst, ERR_REQUOTE}, {kModifyFirst, 0},   {kCloseFirst, ERR_REQUOTE},
      {kCloseFirst, ERR_REQUOTE}, {kCloseFirst, 0},
  };
  Desk desk;
  desk.broker.rules.requotes = 2;
  int at = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(at++);
    bool done = false;
    switch (step.request) {
      case kBuy:
        done = desk.Buy(0.1) > 0;
        break;
      case kSell:
        done = desk.Sell(0.1) > 0;
        break;
      case kCloseFirst:
        done = desk.Close(100001, 0.1);
        break;
      case kModifyFirst:
        done = desk.mql.OrderModify(100001, 0, desk.mql.Bid - 0.001, 0, 0);
        break;
    }
    EXPECT_EQ(done, step.error == 0);
    EXPECT_EQ(desk.mql.GetLastError(), step.error);
  }
}

TEST(Mql4Trading, RequestsTooCloseTogetherAreTurnedAway) {
  struct Case {
    const char* what;
    sim::Throttle throttle;
    std::vector<unsigned> at;  // ms of each request
    std::vector<int> errors;
  };
  const Case cases[] = {
      {"sooner than the least gap: too frequent",
       {100, 0, 1000},
       {0, 50, 200, 300},
       {0, ERR_TOO_FREQUENT_REQUESTS, 0, 0}},
      {"more than three a second: too many, refused ones counted",
       {0, 3, 1000},
       {0, 10, 20, 30, 1005, 1031},
       {0, 0, 0, ERR_TOO_MANY_REQUESTS, ERR_TOO_MANY_REQUESTS, 0}},
      {"by default a burst of fifty passes, the fifty-first does not",
       {},
       std::vector<unsigned>(51, 0),
       [] {
         std::vector<int> errors(51, 0);
         errors.back() = ERR_TOO_MANY_REQUESTS;
         return errors;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk;
    desk.broker.rules.throttle = c.throttle;
    std::vector<int> errors;
    for (const unsigned at : c.at) {
      desk.terminal.now = 10000 + at;
      desk.Buy(0.01);
      errors.push_back(desk.mql.GetLastError());
    }
    EXPECT_EQ(errors, c.errors);
  }
}

TEST(Mql4Trading, StopsAndLotsAsTheServerTakesThemNotAsPublished) {
  struct Case {
    const char* what;
    int stopLevel, hiddenStopLevel;
    sim::Millilots lotStep;
    double lots;
    int stopPoints;  // the stop-loss's distance below the bid
    double shownStopLevel, shownLotStep;
    int error;
  };
  const Case cases[] = {
      {"a floating stop level refuses a stop it does not show", 0, 30, 10, 0.1, 20, 0, 0.01, ERR_INVALID_STOPS},
      {"a stop at the floating level passes", 0, 30, 10, 0.1, 30, 0, 0.01, 0},
      {"a published level", 25, 0, 10, 0.1, 24, 25, 0.01, ERR_INVALID_STOPS},
      {"a thousandth of a lot on a step of 0.001", 0, 0, 1, 0.135, 50, 0, 0.001, 0},
      {"a thousandth of a lot on a step of 0.01", 0, 0, 10, 0.135, 50, 0, 0.01, ERR_INVALID_TRADE_VOLUME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk;
    desk.broker.rules.stopLevel = c.stopLevel;
    desk.broker.rules.hiddenStopLevel = c.hiddenStopLevel;
    desk.broker.rules.lotStep = c.lotStep;
    EXPECT_EQ(desk.mql.MarketInfo("EURUSD", MODE_STOPLEVEL), c.shownStopLevel);
    EXPECT_DOUBLE_EQ(desk.mql.MarketInfo("EURUSD", MODE_LOTSTEP), c.shownLotStep);
    const double stopLoss = desk.mql.NormalizeDouble(desk.mql.Bid - c.stopPoints * desk.mql.Point, 5);
    const int ticket = desk.mql.OrderSend("EURUSD", OP_BUY, c.lots, desk.mql.Ask, 3, stopLoss, 0);
    EXPECT_EQ(desk.mql.GetLastError(), c.error);
    if (c.error) continue;
    ASSERT_TRUE(desk.mql.OrderSelect(ticket, SELECT_BY_TICKET));
    EXPECT_DOUBLE_EQ(desk.mql.OrderLots(), c.lots);
  }
}

TEST(Mql4Events, AChartChangeRunsDeinitAndInitOnTheSameGlobals) {
  testing_support::FakeTerminal terminal;
  sim::Broker broker(1);
  ExpertProgram expert(terminal, broker, 0);
  expert.OnInit();
  expert.TimerMs = 40;  // as if a run had changed a global
  expert.EventKillTimer();
  expert.ChangeChart(u"EURUSD", 15);
  EXPECT_EQ(expert.Period(), 15);
  EXPECT_EQ(expert.TimerMilliseconds(), 40) << "Init ran again, on the global as it was";
  expert.ChangeChart(u"GBPUSD", 15);
  EXPECT_EQ(Narrow(expert.Symbol().text()), "GBPUSD");
  EXPECT_EQ(expert.Bid, 0) << "the broker quotes no GBPUSD";
  EXPECT_EQ(expert.OrderSend("GBPUSD", OP_BUY, 0.1, 1.3, 3, 0, 0), -1);
  EXPECT_EQ(expert.GetLastError(), ERR_UNKNOWN_SYMBOL);
}

TEST(Mql4Events, TheTimerMayFailToStart) {
  Desk desk;
  desk.mql.timerFails = true;
  EXPECT_FALSE(desk.mql.EventSetMillisecondTimer(25));
  EXPECT_NE(desk.mql.GetLastError(), 0);
  EXPECT_EQ(desk.mql.TimerMilliseconds(), 0);
  desk.mql.timerFails = false;
  EXPECT_TRUE(desk.mql.EventSetMillisecondTimer(25));
  EXPECT_EQ(desk.mql.TimerMilliseconds(), 25);
}

TEST(Mql4Events, SleepBlocksTheThreadWhileTheClockMoves) {
  Desk desk;
  const unsigned before = desk.mql.GetTickCount();
  const datetime time = desk.mql.TimeCurrent();
  desk.mql.Sleep(2500);
  EXPECT_EQ(desk.mql.GetTickCount() - before, 2500u);
  EXPECT_GE(desk.mql.TimeCurrent() - time, 2);
}

}  // namespace
