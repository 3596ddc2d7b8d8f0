#include "sim/book.h"

#include <algorithm>

namespace sim {
namespace {

// A buy closes at the bid, a sell at the ask.
bool StopLossReached(const Order& order, const Quote& quote) {
  if (!order.stopLoss) return false;
  return order.side == Side::Buy ? quote.bid <= order.stopLoss : quote.ask >= order.stopLoss;
}

bool TakeProfitReached(const Order& order, const Quote& quote) {
  if (!order.takeProfit) return false;
  return order.side == Side::Buy ? quote.bid >= order.takeProfit : quote.ask <= order.takeProfit;
}

}  // namespace

std::int64_t ProfitCents(const Order& order, Centilots lot, const Quote& quote) {
  const std::int64_t points = order.side == Side::Buy ? quote.bid - order.openPrice : order.openPrice - quote.ask;
  return points * lot;
}

std::int64_t Book::Open(Side side, Centilots lot, const Quote& quote, std::int64_t stopLoss, std::int64_t takeProfit) {
  if (orders_.size() >= kMaxOrders || lot <= 0) return 0;
  const std::int64_t price = side == Side::Buy ? quote.ask : quote.bid;
  orders_.push_back(Order{nextTicket_, side, lot, price, stopLoss, takeProfit});
  ++revision_;
  return nextTicket_++;
}

bool Book::Close(std::int64_t ticket, Centilots lot, const Quote& quote) {
  Order* order = Mutable(ticket);
  if (!order || lot <= 0 || lot > order->lot) return false;
  closedCents_ += ProfitCents(*order, lot, quote);
  order->lot -= lot;
  RemoveEmpty();
  ++revision_;
  return true;
}

bool Book::CloseBy(std::int64_t ticket, std::int64_t opposite) {
  Order* order = Mutable(ticket);
  Order* other = Mutable(opposite);
  if (!order || !other || order->side == other->side) return false;
  const Centilots part = std::min(order->lot, other->lot);
  const Order& buy = order->side == Side::Buy ? *order : *other;
  const Order& sell = order->side == Side::Buy ? *other : *order;
  closedCents_ += (sell.openPrice - buy.openPrice) * part;
  order->lot -= part;
  other->lot -= part;
  RemoveEmpty();
  ++revision_;
  return true;
}

bool Book::Modify(std::int64_t ticket, std::int64_t stopLoss, std::int64_t takeProfit) {
  Order* order = Mutable(ticket);
  if (!order) return false;
  order->stopLoss = stopLoss;
  order->takeProfit = takeProfit;
  ++revision_;
  return true;
}

std::vector<Stopped> Book::CloseAtStops(const Quote& quote) {
  std::vector<Stopped> closed;
  for (Order& order : orders_) {
    const bool byStopLoss = StopLossReached(order, quote);
    if (!byStopLoss && !TakeProfitReached(order, quote)) continue;
    closed.push_back({order, byStopLoss});
    closedCents_ += ProfitCents(order, order.lot, quote);
    order.lot = 0;
  }
  RemoveEmpty();
  if (!closed.empty()) ++revision_;
  return closed;
}

const Order* Book::Find(std::int64_t ticket) const {
  const auto found = std::find_if(orders_.begin(), orders_.end(), [&](const Order& o) { return o.ticket == ticket; });
  return found == orders_.end() ? nullptr : &*found;
}

Order* Book::Mutable(std::int64_t ticket) { return const_cast<Order*>(Find(ticket)); }

Centilots Book::Total(Side side) const {
  Centilots total = 0;
  for (const Order& order : orders_)
    if (order.side == side) total += order.lot;
  return total;
}

std::int64_t Book::FloatingCents(const Quote& quote) const {
  std::int64_t cents = 0;
  for (const Order& order : orders_) cents += ProfitCents(order, order.lot, quote);
  return cents;
}

void Book::RemoveEmpty() {
  std::erase_if(orders_, [](const Order& order) { return order.lot == 0; });
}

}  // namespace sim
