#pragma once
// The simulated account's orders, open and closed. Prices are whole points
// (0.00001); with one point worth one cent per hundredth of a lot, money is
// kept in cents, rounded per deal as a server does.

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class Side { Buy, Sell };

// Lots in thousandths of a lot, the finest lot step a server offers, so that
// sums of lots stay exact.
using Millilots = std::int64_t;
inline constexpr Millilots kLot = 1000;

struct Quote {
  std::int64_t bid = 0;
  std::int64_t ask = 0;
};

struct Order {
  std::int64_t ticket = 0;
  Side side = Side::Buy;
  Millilots lot = 0;
  std::int64_t openPrice = 0;
  std::int64_t stopLoss = 0;    // price; 0 is none
  std::int64_t takeProfit = 0;  // price; 0 is none
  std::int64_t openTime = 0;    // server time, seconds
  std::int64_t closeTime = 0;   // 0 while open
  std::int64_t closePrice = 0;
  std::u16string comment;  // "from #N" on the remainder of a partial close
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

  // At the ask for a buy, the bid for a sell, at server time `time`. The new
  // ticket, or 0 when the book is full.
  std::int64_t Open(Side side, Millilots lot, const Quote& quote, std::int64_t stopLoss = 0,
                    std::int64_t takeProfit = 0, std::int64_t time = 0);
  // Closes `lot` of the order at the quote. A part closes the ticket with
  // that part and leaves the rest open under a new ticket, as trade servers
  // do; `remainder` gets it, or 0.
  bool Close(std::int64_t ticket, Millilots lot, const Quote& quote, std::int64_t time = 0,
             std::int64_t* remainder = nullptr);
  // Closes two opposite orders against each other at their open prices, as
  // far as both reach; what is left of the larger stays open under a new
  // ticket.
  bool CloseBy(std::int64_t ticket, std::int64_t opposite, std::int64_t time = 0, std::int64_t* remainder = nullptr);
  bool Modify(std::int64_t ticket, std::int64_t stopLoss, std::int64_t takeProfit);
  // Closes the orders whose stop-loss or take-profit the quote has reached.
  std::vector<Stopped> CloseAtStops(const Quote& quote, std::int64_t time = 0);

  // Open orders only.
  const Order* Find(std::int64_t ticket) const;
  // Open or closed.
  const Order* FindAny(std::int64_t ticket) const;
  Millilots Total(Side side) const;
  std::int64_t FloatingCents(const Quote& quote) const;
  std::int64_t ClosedCents() const { return closedCents_; }
  // The open orders in the server's order, which is not their age: the rest
  // of a partial close comes last.
  const std::vector<Order>& Orders() const { return orders_; }
  // The closed orders, in the order they closed.
  const std::vector<Order>& History() const { return history_; }
  // Changes with every change of the orders.
  std::uint64_t Revision() const { return revision_; }

 private:
  Order* Mutable(std::int64_t ticket);
  // Moves the order to the history with `lot` closed at `price`; what is
  // left of it opens again under a new ticket. The new ticket, or 0.
  std::int64_t Retire(std::int64_t ticket, Millilots lot, std::int64_t price, std::int64_t time);

  std::vector<Order> orders_;
  std::vector<Order> history_;
  std::int64_t nextTicket_;
  std::int64_t closedCents_ = 0;
  std::uint64_t revision_ = 0;
};

// What an order would gain or lose if `lot` of it closed now, in cents.
std::int64_t ProfitCents(const Order& order, Millilots lot, const Quote& quote);

}  // namespace sim
