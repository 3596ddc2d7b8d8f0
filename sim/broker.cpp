#include "sim/broker.h"

#include <cstdlib>

#include "sim/mql4/constants.h"

namespace sim {
namespace {

// The price a side's order closes at.
std::int64_t ClosePrice(Side side, const Quote& quote) { return side == Side::Buy ? quote.bid : quote.ask; }

}  // namespace

void Broker::FailNext(int error, int count) { failures_.insert(failures_.end(), count, error); }

int Broker::Refusal() {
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

bool Broker::StopsValid(Side side, std::int64_t stopLoss, std::int64_t takeProfit) const {
  const std::int64_t price = ClosePrice(side, quote());
  const std::int64_t least = rules.stopLevel;
  const int sign = side == Side::Buy ? 1 : -1;
  if (stopLoss && sign * (price - stopLoss) < std::max<std::int64_t>(least, 1)) return false;
  if (takeProfit && sign * (takeProfit - price) < std::max<std::int64_t>(least, 1)) return false;
  return true;
}

bool Broker::Frozen(const Order& order) const {
  if (rules.freezeLevel <= 0) return false;
  const std::int64_t price = ClosePrice(order.side, quote());
  return (order.stopLoss && std::llabs(price - order.stopLoss) <= rules.freezeLevel) ||
         (order.takeProfit && std::llabs(price - order.takeProfit) <= rules.freezeLevel);
}

bool Broker::OlderOrderOpen(const Order& order) const {
  return rules.fifo && !book_.Orders().empty() && book_.Orders().front().ticket != order.ticket;
}

int Broker::Open(Side side, Centilots lot, std::int64_t price, int slippage, std::int64_t stopLoss,
                 std::int64_t takeProfit, std::int64_t& ticket) {
  ticket = 0;
  if (const int error = Refusal()) return error;
  if (lot < rules.minLot || lot > rules.maxLot || lot % rules.lotStep) return mql4::ERR_INVALID_TRADE_VOLUME;
  const std::int64_t current = side == Side::Buy ? quote().ask : quote().bid;
  if (std::llabs(price - current) > slippage) return mql4::ERR_REQUOTE;
  if ((stopLoss || takeProfit) && !rules.stopsAtOpening) return mql4::ERR_INVALID_STOPS;
  if (!StopsValid(side, stopLoss, takeProfit)) return mql4::ERR_INVALID_STOPS;
  const Side other = side == Side::Buy ? Side::Sell : Side::Buy;
  if (!rules.hedging && book_.Total(other) > 0) return mql4::ERR_TRADE_HEDGE_PROHIBITED;
  ticket = book_.Open(side, lot, quote(), stopLoss, takeProfit);
  return ticket ? mql4::ERR_NO_ERROR : mql4::ERR_TRADE_TOO_MANY_ORDERS;
}

int Broker::Close(std::int64_t ticket, Centilots lot, std::int64_t price, int slippage) {
  const Order* order = book_.Find(ticket);
  if (!order) return mql4::ERR_INVALID_TICKET;
  if (const int error = Refusal()) return error;
  if (lot <= 0 || lot > order->lot || lot % rules.lotStep || (lot < order->lot && lot < rules.minLot))
    return mql4::ERR_INVALID_TRADE_VOLUME;
  if (std::llabs(price - ClosePrice(order->side, quote())) > slippage) return mql4::ERR_REQUOTE;
  if (Frozen(*order)) return mql4::ERR_TRADE_MODIFY_DENIED;
  if (OlderOrderOpen(*order)) return mql4::ERR_TRADE_PROHIBITED_BY_FIFO;
  book_.Close(ticket, lot, quote());
  return mql4::ERR_NO_ERROR;
}

int Broker::CloseBy(std::int64_t ticket, std::int64_t opposite) {
  const Order* order = book_.Find(ticket);
  const Order* other = book_.Find(opposite);
  if (!order || !other) return mql4::ERR_INVALID_TICKET;
  if (const int error = Refusal()) return error;
  if (order->side == other->side) return mql4::ERR_INVALID_TRADE_PARAMETERS;
  if (rules.fifo) return mql4::ERR_TRADE_PROHIBITED_BY_FIFO;
  book_.CloseBy(ticket, opposite);
  return mql4::ERR_NO_ERROR;
}

int Broker::Modify(std::int64_t ticket, std::int64_t stopLoss, std::int64_t takeProfit) {
  const Order* order = book_.Find(ticket);
  if (!order) return mql4::ERR_INVALID_TICKET;
  if (const int error = Refusal()) return error;
  if (order->stopLoss == stopLoss && order->takeProfit == takeProfit) return mql4::ERR_NO_RESULT;
  if (Frozen(*order)) return mql4::ERR_TRADE_MODIFY_DENIED;
  if (!StopsValid(order->side, stopLoss, takeProfit)) return mql4::ERR_INVALID_STOPS;
  book_.Modify(ticket, stopLoss, takeProfit);
  return mql4::ERR_NO_ERROR;
}

std::vector<Stopped> Broker::Step() {
  market_.Step();
  return book_.CloseAtStops(quote());
}

}  // namespace sim
