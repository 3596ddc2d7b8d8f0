#pragma once
// The simulated account's open orders. Prices are whole points (0.00001);
// with one point worth one cent per hundredth of a lot, money stays exact
// in cents.

#include <cstdint>
#include <vector>

namespace sim {

enum class Side { Buy, Sell };

// Lots in hundredths of a lot, the finest lot step, so that sums of lots
// stay exact.
using Centilots = std::int64_t;

struct Quote {
  std::int64_t bid = 0;
  std::int64_t ask = 0;
};

struct Order {
  std::int64_t ticket = 0;
  Side side = Side::Buy;
  Centilots lot = 0;
  std::int64_t openPrice = 0;
  std::int64_t stopLoss = 0;    // price; 0 is none
  std::int64_t takeProfit = 0;  // price; 0 is none
};

struct Stopped {
  Order order;
  bool byStopLoss = false;  // else by its take-profit
};

class Book {
 public:
  // Keeps the published order list and every command's work bounded.
  static constexpr std::size_t kMaxOrders = 200;

  explicit Book(std::int64_t firstTicket = 100001) : nextTicket_(firstTicket) {}

  // At the ask for a buy, the bid for a sell. The new ticket, or 0 when the
  // book is full.
  std::int64_t Open(Side side, Centilots lot, const Quote& quote, std::int64_t stopLoss = 0,
                    std::int64_t takeProfit = 0);
  // Closes `lot` of the order, all of it or a part, at the quote.
  bool Close(std::int64_t ticket, Centilots lot, const Quote& quote);
  // Closes two opposite orders against each other at their open prices, as
  // far as both reach; what is left of the larger stays open.
  bool CloseBy(std::int64_t ticket, std::int64_t opposite);
  bool Modify(std::int64_t ticket, std::int64_t stopLoss, std::int64_t takeProfit);
  // Closes the orders whose stop-loss or take-profit the quote has reached.
  std::vector<Stopped> CloseAtStops(const Quote& quote);

  const Order* Find(std::int64_t ticket) const;
  Centilots Total(Side side) const;
  std::int64_t FloatingCents(const Quote& quote) const;
  std::int64_t ClosedCents() const { return closedCents_; }
  const std::vector<Order>& Orders() const { return orders_; }
  // Changes with every change of the orders.
  std::uint64_t Revision() const { return revision_; }

 private:
  Order* Mutable(std::int64_t ticket);
  void RemoveEmpty();

  std::vector<Order> orders_;  // oldest first
  std::int64_t nextTicket_;
  std::int64_t closedCents_ = 0;
  std::uint64_t revision_ = 0;
};

// What an order would gain or lose if closed now, in cents.
std::int64_t ProfitCents(const Order& order, Centilots lot, const Quote& quote);

}  // namespace sim
