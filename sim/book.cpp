#include "sim/book.h"

#include <algorithm>
#include <string>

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

std::int64_t ClosePrice(Side side, const Quote& quote) { return side == Side::Buy ? quote.bid : quote.ask; }

// Points times thousandths of a lot, in cents: a tenth of a cent each,
// rounded half away from zero as the server rounds a deal.
std::int64_t Cents(std::int64_t pointLots) { return (pointLots + (pointLots < 0 ? -5 : 5)) / 10; }

std::u16string FromTicket(std::int64_t ticket) {
  const std::string digits = std::to_string(ticket);
  return u"from #" + std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::int64_t ProfitCents(const Order& order, Millilots lot, const Quote& quote) {
  const std::int64_t points = order.side == Side::Buy ? quote.bid - order.openPrice : order.openPrice - quote.ask;
  return Cents(points * lot);
}

std::int64_t Book::Open(Side side, Millilots lot, const Quote& quote, std::int64_t stopLoss, std::int64_t takeProfit,
                        std::int64_t time) {
  if (orders_.size() >= kMaxOrders || lot <= 0) return 0;
  const std::int64_t price = side == Side::Buy ? quote.ask : quote.bid;
  Order order;
  order.ticket = nextTicket_;
  order.side = side;
  order.lot = lot;
  order.openPrice = price;
  order.stopLoss = stopLoss;
  order.takeProfit = takeProfit;
  order.openTime = time;
  orders_.push_back(order);
  ++revision_;
  return nextTicket_++;
}

std::int64_t Book::Retire(std::int64_t ticket, Millilots lot, std::int64_t price, std::int64_t time) {
  const auto at = std::find_if(orders_.begin(), orders_.end(), [&](const Order& o) { return o.ticket == ticket; });
  Order closed = *at;
  orders_.erase(at);
  Order rest = closed;
  closed.lot = lot;
  closed.closeTime = time;
  closed.closePrice = price;
  history_.push_back(closed);
  ++revision_;
  if (rest.lot == lot) return 0;
  rest.lot -= lot;
  rest.ticket = nextTicket_++;
  rest.comment = FromTicket(ticket);
  orders_.push_back(rest);
  return rest.ticket;
}

bool Book::Close(std::int64_t ticket, Millilots lot, const Quote& quote, std::int64_t time, std::int64_t* remainder) {
  const Order* order = Find(ticket);
  if (!order || lot <= 0 || lot > order->lot) return false;
  closedCents_ += ProfitCents(*order, lot, quote);
  const std::int64_t rest = Retire(ticket, lot, ClosePrice(order->side, quote), time);
  if (remainder) *remainder = rest;
  return true;
}

// Each closes at the other's open price (reference: OrderCloseBy).
bool Book::CloseBy(std::int64_t ticket, std::int64_t opposite, std::int64_t time, std::int64_t* remainder) {
  const Order* order = Find(ticket);
  const Order* other = Find(opposite);
  if (!order || !other || order->side == other->side || ticket == opposite) return false;
  const Millilots part = std::min(order->lot, other->lot);
  const Order& buy = order->side == Side::Buy ? *order : *other;
  const Order& sell = order->side == Side::Buy ? *other : *order;
  closedCents_ += Cents((sell.openPrice - buy.openPrice) * part);
  const std::int64_t orderPrice = other->openPrice;
  const std::int64_t otherPrice = order->openPrice;
  std::int64_t rest = Retire(ticket, part, orderPrice, time);
  rest = std::max(rest, Retire(opposite, part, otherPrice, time));
  if (remainder) *remainder = rest;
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

std::vector<Stopped> Book::CloseAtStops(const Quote& quote, std::int64_t time) {
  std::vector<Stopped> closed;
  for (const Order& order : orders_) {
    const bool byStopLoss = StopLossReached(order, quote);
    if (byStopLoss || TakeProfitReached(order, quote)) closed.push_back({order, byStopLoss});
  }
  for (const Stopped& stopped : closed) Close(stopped.order.ticket, stopped.order.lot, quote, time);
  return closed;
}

const Order* Book::Find(std::int64_t ticket) const {
  const auto found = std::find_if(orders_.begin(), orders_.end(), [&](const Order& o) { return o.ticket == ticket; });
  return found == orders_.end() ? nullptr : &*found;
}

const Order* Book::FindAny(std::int64_t ticket) const {
  if (const Order* open = Find(ticket)) return open;
  const auto found = std::find_if(history_.begin(), history_.end(), [&](const Order& o) { return o.ticket == ticket; });
  return found == history_.end() ? nullptr : &*found;
}

Order* Book::Mutable(std::int64_t ticket) { return const_cast<Order*>(Find(ticket)); }

Millilots Book::Total(Side side) const {
  Millilots total = 0;
  for (const Order& order : orders_)
    if (order.side == side) total += order.lot;
  return total;
}

std::int64_t Book::FloatingCents(const Quote& quote) const {
  std::int64_t cents = 0;
  for (const Order& order : orders_) cents += ProfitCents(order, order.lot, quote);
  return cents;
}

}  // namespace sim
