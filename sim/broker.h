#pragma once
// The simulated trade server behind the emulated MQL4 trading functions: one
// symbol's market and the account's orders, with the rules real brokers
// impose. Every request answers 0 or an MQL4 trade error code.

#include <cstdint>
#include <deque>
#include <vector>

#include "sim/book.h"
#include "sim/market.h"

namespace sim {

// How a server turns away requests that come too fast. Every request counts,
// refused ones too; 0 turns a limit off.
struct Throttle {
  int minGapMs = 0;      // sooner than this after the previous request: 8, too frequent
  int maxRequests = 50;  // more than this within windowMs: 141, too many
  int windowMs = 1000;
};

// The time a request takes to the server and back, drawn anew for each.
struct ServerTime {
  int minMs = 0;
  int maxMs = 0;
};

struct BrokerRules {
  Millilots lotStep = 10;
  Millilots minLot = 10;
  Millilots maxLot = 100 * kLot;
  int stopLevel = 0;           // points: the least distance of a new stop from the price, as published
  int hiddenStopLevel = 0;     // points: a floating level the server applies though it publishes stopLevel
  int freezeLevel = 0;         // points: no change to an order whose stop lies this close to the price
  bool stopsAtOpening = true;  // false: market execution, stops only after the order is open
  bool hedging = true;         // false: no order against an open order of the other side
  bool fifo = false;           // true: the oldest order of the symbol closes first
  bool connected = true;
  bool marketOpen = true;
  bool autoTrading = true;  // the terminal's AutoTrading button
  bool contextBusy = false;
  ServerTime serverMs;
  // The first `requotes` requests of every command meet a requote: see
  // Broker::Arrive.
  int requotes = 0;
  Throttle throttle;
};

class Broker {
 public:
  // Seconds since 1970 at the terminal clock's zero: a Monday, 10:00.
  static constexpr std::int64_t kEpoch = 1767607200;

  explicit Broker(std::uint64_t seed) : market_(seed), state_(seed ^ 0x5DEECE66Dull) {}

  BrokerRules rules;

  // The next `count` requests meet `error` before any rule is checked, as a
  // requote or a busy server would.
  void FailNext(int error, int count = 1);

  // The time the next request takes, from rules.serverMs.
  unsigned RoundTripMs();
  // The server's clock, from the terminal's milliseconds: requests are judged
  // and orders stamped at the last time given.
  void SetClock(std::uint64_t ms) { nowMs_ = ms; }
  std::int64_t ServerTime() const { return kEpoch + static_cast<std::int64_t>(nowMs_ / 1000); }

  int Open(Side side, Millilots lot, std::int64_t price, int slippage, std::int64_t stopLoss, std::int64_t takeProfit,
           std::int64_t& ticket);
  int Close(std::int64_t ticket, Millilots lot, std::int64_t price, int slippage);
  int CloseBy(std::int64_t ticket, std::int64_t opposite);
  int Modify(std::int64_t ticket, std::int64_t stopLoss, std::int64_t takeProfit);

  // The next quote; the orders whose stops it reaches close.
  std::vector<Stopped> Step();
  // Moves the quote by `points` at once, for tests of what prices do.
  void Shift(std::int64_t points) { market_.Shift(points); }

  Quote quote() const { return market_.quote(); }
  const Market& market() const { return market_; }
  const Book& book() const { return book_; }

 private:
  // What every request meets first: the throttle, then the failures a test
  // set, then the connection and the trade permissions.
  int Arrive();
  // A price request of `kind` (a side or a ticket): a requote while it is
  // among the first rules.requotes requests of its command. A command is a
  // run of requests of one kind with nothing else between; it ends with a
  // request that succeeds or with one of another kind.
  bool Requoted(std::int64_t kind);
  int Answer(int error);
  bool StopsValid(Side side, std::int64_t stopLoss, std::int64_t takeProfit) const;
  bool Frozen(const Order& order) const;
  bool OlderOrderOpen(const Order& order) const;

  Market market_;
  Book book_;
  std::deque<int> failures_;
  std::uint64_t state_;
  std::uint64_t nowMs_ = 0;
  std::deque<std::uint64_t> arrivals_;  // within the throttle's window
  bool anyArrival_ = false;
  std::int64_t commandKind_ = 0;
  int commandRequests_ = 0;
};

}  // namespace sim
