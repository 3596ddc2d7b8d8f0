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

struct BrokerRules {
  Centilots lotStep = 1;
  Centilots minLot = 1;
  Centilots maxLot = 100000;
  int stopLevel = 0;           // points: the least distance of a new stop from the price
  int freezeLevel = 0;         // points: no change to an order whose stop lies this close to the price
  bool stopsAtOpening = true;  // false: market execution, stops only after the order is open
  bool hedging = true;         // false: no order against an open order of the other side
  bool fifo = false;           // true: the oldest order of the symbol closes first
  bool connected = true;
  bool marketOpen = true;
  bool autoTrading = true;  // the terminal's AutoTrading button
  bool contextBusy = false;
};

class Broker {
 public:
  explicit Broker(std::uint64_t seed) : market_(seed) {}

  BrokerRules rules;

  // The next `count` requests meet `error` before any rule is checked, as a
  // requote or a busy server would.
  void FailNext(int error, int count = 1);

  int Open(Side side, Centilots lot, std::int64_t price, int slippage, std::int64_t stopLoss, std::int64_t takeProfit,
           std::int64_t& ticket);
  int Close(std::int64_t ticket, Centilots lot, std::int64_t price, int slippage);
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
  int Refusal();
  bool StopsValid(Side side, std::int64_t stopLoss, std::int64_t takeProfit) const;
  bool Frozen(const Order& order) const;
  bool OlderOrderOpen(const Order& order) const;

  Market market_;
  Book book_;
  std::deque<int> failures_;
};

}  // namespace sim
