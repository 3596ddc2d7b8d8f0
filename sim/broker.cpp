#include "sim/broker.h"

#include <algorithm>
#include <cstdlib>

#include "sim/mql4/constants.h"

namespace sim {
namespace {

// The price a side's order closes at.
std::int64_t ClosePrice(Side side, const Quote& quote) { return side == Side::Buy ? quote.bid : quote.ask; }

// The kinds of price requests that make up commands: an opening by its side,
// a close by its ticket.
std::int64_t OpeningKind(Side side) { return side == Side::Buy ? -1 : -2; }

}  // namespace

void Broker::FailNext(int error, int count) { failures_.insert(failures_.end(), count, error); }

unsigned Broker::RoundTripMs() {
  const int low = std::max(rules.serverMs.minMs, 0);
  const int high = std::max(rules.serverMs.maxMs, low);
  if (high == low) return static_cast<unsigned>(low);
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<unsigned>(low + static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(high - low + 1)));
}

int Broker::Arrive() {
  const Throttle& throttle = rules.throttle;
  const bool tooSoon =
      anyArrival_ && throttle.minGapMs > 0 && nowMs_ - arrivals_.back() < static_cast<std::uint64_t>(throttle.minGapMs);
  while (!arrivals_.empty() && nowMs_ - arrivals_.front() >= static_cast<std::uint64_t>(std::max(throttle.windowMs, 0)))
    arrivals_.pop_front();
  const bool tooMany = throttle.maxRequests > 0 && arrivals_.size() >= static_cast<std::size_t>(throttle.maxRequests);
  arrivals_.push_back(nowMs_);
  anyArrival_ = true;
  if (tooSoon) return mql4::ERR_TOO_FREQUENT_REQUESTS;
  if (tooMany) return mql4::ERR_TOO_MANY_REQUESTS;
  if (!failures_.empty()) {
    const int error = failures_.front();
    failures_.pop_front();
    return error;
  }
  if (!rules.connected) return mql4::ERR_NO_CONNECTION;
  if (rules.contextBusy) return mql4::ERR_TRADE_CONTEXT_BUSY;
  if (!rules.autoTrading) return mql4::ERR_TRADE_DISABLED;
  if (!rules.marketOpen) return mql4::ERR_MARKET_CLOSED;
  return mql4::ERR_NO_ERROR;
}

bool Broker::Requoted(std::int64_t kind) {
  if (kind != commandKind_) {
    commandKind_ = kind;
    commandRequests_ = 0;
  }
  return ++commandRequests_ <= rules.requotes;
}

int Broker::Answer(int error) {
  if (!error) commandKind_ = 0;
  return error;
}

// The server keeps to the larger of the published and its floating stop
// level (reference: MarketInfo, MODE_STOPLEVEL: 0 may mean a level that
// floats and cannot be shown to the terminal).
bool Broker::StopsValid(Side side, std::int64_t stopLoss, std::int64_t takeProfit) const {
  const std::int64_t price = ClosePrice(side, quote());
  const std::int64_t least = std::max({rules.stopLevel, rules.hiddenStopLevel, 1});
  const int sign = side == Side::Buy ? 1 : -1;
  if (stopLoss && sign * (price - stopLoss) < least) return false;
  if (takeProfit && sign * (takeProfit - price) < least) return false;
  return true;
}

bool Broker::Frozen(const Order& order) const {
  if (rules.freezeLevel <= 0) return false;
  const std::int64_t price = ClosePrice(order.side, quote());
  return (order.stopLoss && std::llabs(price - order.stopLoss) <= rules.freezeLevel) ||
         (order.takeProfit && std::llabs(price - order.takeProfit) <= rules.freezeLevel);
}

// The oldest is the earliest opened, then the lowest ticket: a remainder
// keeps its order's opening time under its new ticket.
bool Broker::OlderOrderOpen(const Order& order) const {
  if (!rules.fifo) return false;
  for (const Order& other : book_.Orders())
    if (other.openTime < order.openTime || (other.openTime == order.openTime && other.ticket < order.ticket))
      return true;
  return false;
}

int Broker::Open(Side side, Millilots lot, std::int64_t price, int slippage, std::int64_t stopLoss,
                 std::int64_t takeProfit, std::int64_t& ticket) {
  ticket = 0;
  if (const int error = Arrive()) return error;
  if (lot < rules.minLot || lot > rules.maxLot || lot % std::max<Millilots>(rules.lotStep, 1))
    return Answer(mql4::ERR_INVALID_TRADE_VOLUME);
  const std::int64_t current = side == Side::Buy ? quote().ask : quote().bid;
  if (Requoted(OpeningKind(side)) || std::llabs(price - current) > slippage) return mql4::ERR_REQUOTE;
  if ((stopLoss || takeProfit) && !rules.stopsAtOpening) return Answer(mql4::ERR_INVALID_STOPS);
  if (!StopsValid(side, stopLoss, takeProfit)) return Answer(mql4::ERR_INVALID_STOPS);
  const Side other = side == Side::Buy ? Side::Sell : Side::Buy;
  if (!rules.hedging && book_.Total(other) > 0) return Answer(mql4::ERR_TRADE_HEDGE_PROHIBITED);
  ticket = book_.Open(side, lot, quote(), stopLoss, takeProfit, ServerTime());
  return Answer(ticket ? mql4::ERR_NO_ERROR : mql4::ERR_TRADE_TOO_MANY_ORDERS);
}

int Broker::Close(std::int64_t ticket, Millilots lot, std::int64_t price, int slippage) {
  const Order* order = book_.Find(ticket);
  if (!order) return mql4::ERR_INVALID_TICKET;
  if (const int error = Arrive()) return error;
  if (lot <= 0 || lot > order->lot || lot % std::max<Millilots>(rules.lotStep, 1) ||
      (lot < order->lot && (lot < rules.minLot || order->lot - lot < rules.minLot)))
    return Answer(mql4::ERR_INVALID_TRADE_VOLUME);
  if (Requoted(ticket) || std::llabs(price - ClosePrice(order->side, quote())) > slippage) return mql4::ERR_REQUOTE;
  if (Frozen(*order)) return Answer(mql4::ERR_TRADE_MODIFY_DENIED);
  if (OlderOrderOpen(*order)) return Answer(mql4::ERR_TRADE_PROHIBITED_BY_FIFO);
  book_.Close(ticket, lot, quote(), ServerTime());
  return Answer(mql4::ERR_NO_ERROR);
}

int Broker::CloseBy(std::int64_t ticket, std::int64_t opposite) {
  const Order* order = book_.Find(ticket);
  const Order* other = book_.Find(opposite);
  if (!order || !other) return mql4::ERR_INVALID_TICKET;
  commandKind_ = 0;
  if (const int error = Arrive()) return error;
  if (order->side == other->side) return mql4::ERR_INVALID_TRADE_PARAMETERS;
  if (rules.fifo) return mql4::ERR_TRADE_PROHIBITED_BY_FIFO;
  book_.CloseBy(ticket, opposite, ServerTime());
  return mql4::ERR_NO_ERROR;
}

int Broker::Modify(std::int64_t ticket, std::int64_t stopLoss, std::int64_t takeProfit) {
  const Order* order = book_.Find(ticket);
  if (!order) return mql4::ERR_INVALID_TICKET;
  commandKind_ = 0;
  if (const int error = Arrive()) return error;
  if (order->stopLoss == stopLoss && order->takeProfit == takeProfit) return mql4::ERR_NO_RESULT;
  if (Frozen(*order)) return mql4::ERR_TRADE_MODIFY_DENIED;
  if (!StopsValid(order->side, stopLoss, takeProfit)) return mql4::ERR_INVALID_STOPS;
  book_.Modify(ticket, stopLoss, takeProfit);
  return mql4::ERR_NO_ERROR;
}

std::vector<Stopped> Broker::Step() {
  market_.Step();
  return book_.CloseAtStops(quote(), ServerTime());
}

}  // namespace sim
