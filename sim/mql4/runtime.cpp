#include "sim/mql4/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/broker.h"

namespace mql4 {
namespace {

constexpr int kErrorMoreData = 234;

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (const char16_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

string Wide(const std::string& text) { return string(std::u16string(text.begin(), text.end())); }

sim::Side SideOf(int cmd) { return cmd == OP_BUY ? sim::Side::Buy : sim::Side::Sell; }

}  // namespace

Runtime::Runtime(Terminal& terminal, sim::Broker& broker, int chartWindow, std::u16string symbol)
    : terminal_(terminal),
      broker_(broker),
      chartWindow_(chartWindow),
      brokerSymbol_(symbol),
      symbol_(std::move(symbol)) {
  RefreshRates();
}

void Runtime::SetChart(std::u16string symbol, int period) {
  symbol_ = std::move(symbol);
  period_ = period;
  selected_.reset();
  Bid = Ask = 0;
  RefreshRates();
}

// The server's time of the last quote; ours moves with the terminal's clock
// (reference: TimeCurrent).
datetime Runtime::TimeCurrent() const { return sim::Broker::kEpoch + terminal_.TickCount() / 1000; }

void Runtime::Sleep(int milliseconds) {
  if (milliseconds > 0) terminal_.Block(static_cast<unsigned>(milliseconds));
}

// Every trade request goes to the server and back while the expert's thread
// waits; the server judges it against its quote when it arrives, so a price
// taken before the wait may be stale by then (reference: Trade Functions,
// Execution Errors: requote 138).
void Runtime::RoundTrip() {
  terminal_.Block(broker_.RoundTripMs());
  broker_.SetClock(terminal_.TickCount());
}

bool Runtime::Fail(int error) {
  lastError_ = error;
  return false;
}

int Runtime::GetLastError() {
  const int error = lastError_;
  lastError_ = ERR_NO_ERROR;
  return error;
}

bool Runtime::IsConnected() const { return broker_.rules.connected; }

bool Runtime::IsTradeAllowed() const { return liveTrading && broker_.rules.autoTrading && !broker_.rules.contextBusy; }

bool Runtime::IsTradeContextBusy() const { return broker_.rules.contextBusy; }

int Runtime::TerminalInfoInteger(int property) const {
  switch (property) {
    case TERMINAL_CONNECTED:
      return broker_.rules.connected;
    case TERMINAL_DLLS_ALLOWED:
      return dllsAllowed;
    case TERMINAL_TRADE_ALLOWED:
      return broker_.rules.autoTrading;
  }
  return 0;
}

long long Runtime::ChartGetInteger(long long chart, int property, int) const {
  return chart == 0 && property == CHART_WINDOW_HANDLE ? chartWindow_ : 0;
}

bool Runtime::PlaySound(const string& file) {
  terminal_.Sound(file.text());
  return true;
}

// Reference: EventSetMillisecondTimer: false on failure, the error in
// GetLastError.
bool Runtime::EventSetMillisecondTimer(int milliseconds) {
  if (timerFails) return Fail(ERR_COMMON_ERROR);
  if (milliseconds <= 0) return Fail(ERR_INVALID_TRADE_PARAMETERS);
  timerMs_ = milliseconds;
  return true;
}

// Bid and Ask are the program's own copies: they change only here
// (reference: Bid, Ask, RefreshRates).
bool Runtime::RefreshRates() {
  const sim::Quote quote = broker_.quote();
  const bool ours = symbol_ == brokerSymbol_;
  // Stored before compared: the 32-bit build multiplies in the x87's wider
  // registers, and a product not yet rounded to a double never equals the
  // stored copy, so every refresh would say the price moved.
  const volatile double bid = ours ? quote.bid * Point : 0;
  const volatile double ask = ours ? quote.ask * Point : 0;
  const bool changed = bid != Bid || ask != Ask;
  Bid = bid;
  Ask = ask;
  return changed;
}

// The latest quote, not the program's copy in Bid and Ask (reference:
// MarketInfo, Symbol Properties: MODE_BID is the last incoming bid).
double Runtime::MarketInfo(const string& symbol, int type) const {
  if (!OurSymbol(symbol)) return 0;
  const sim::BrokerRules& rules = broker_.rules;
  const sim::Quote quote = broker_.quote();
  switch (type) {
    case MODE_BID:
      return quote.bid * Point;
    case MODE_ASK:
      return quote.ask * Point;
    case MODE_POINT:
      return Point;
    case MODE_DIGITS:
      return Digits;
    case MODE_SPREAD:
      return static_cast<double>(quote.ask - quote.bid);
    case MODE_STOPLEVEL:
      return rules.stopLevel;
    case MODE_FREEZELEVEL:
      return rules.freezeLevel;
    case MODE_TRADEALLOWED:
      return rules.marketOpen;
    case MODE_MINLOT:
      return static_cast<double>(rules.minLot) / sim::kLot;
    case MODE_LOTSTEP:
      return static_cast<double>(rules.lotStep) / sim::kLot;
    case MODE_MAXLOT:
      return static_cast<double>(rules.maxLot) / sim::kLot;
  }
  return 0;
}

// The simulated market keeps one MACD (12, 26, 9) of the bid, on the latest bar.
double Runtime::iMACD(const string&, int, int, int, int, int, int mode, int) const {
  const sim::Market& market = broker_.market();
  const double main = market.MacdLevel() / 10.0 * Point;
  return mode == MODE_MAIN ? main : main - market.MacdDirection() / 10.0 * Point;
}

int Runtime::OrdersTotal() const { return static_cast<int>(broker_.book().Orders().size()); }
int Runtime::OrdersHistoryTotal() const { return static_cast<int>(broker_.book().History().size()); }

// Reference: OrderSelect. By ticket the pool is ignored and a closed order
// is found too (its OrderCloseTime is not 0); by position, the pool is the
// open orders or the history, in the server's order, which the reference
// does not promise to be any order.
bool Runtime::OrderSelect(int index, int select, int pool) {
  selected_.reset();
  if (select == SELECT_BY_TICKET) {
    if (const sim::Order* order = broker_.book().FindAny(index)) selected_ = *order;
    return selected_ ? true : Fail(ERR_INVALID_TICKET);
  }
  if (select != SELECT_BY_POS || (pool != MODE_TRADES && pool != MODE_HISTORY)) return Fail(ERR_INVALID_TICKET);
  const auto& orders = pool == MODE_TRADES ? broker_.book().Orders() : broker_.book().History();
  if (index < 0 || index >= static_cast<int>(orders.size())) return Fail(ERR_INVALID_TICKET);
  selected_ = orders[index];
  return true;
}

int Runtime::OrderTicket() const { return selected_ ? static_cast<int>(selected_->ticket) : 0; }
int Runtime::OrderType() const { return selected_ && selected_->side == sim::Side::Sell ? OP_SELL : OP_BUY; }
double Runtime::OrderLots() const { return selected_ ? static_cast<double>(selected_->lot) / sim::kLot : 0; }
double Runtime::OrderOpenPrice() const { return selected_ ? selected_->openPrice * Point : 0; }
double Runtime::OrderStopLoss() const { return selected_ ? selected_->stopLoss * Point : 0; }
double Runtime::OrderTakeProfit() const { return selected_ ? selected_->takeProfit * Point : 0; }
string Runtime::OrderSymbol() const { return selected_ ? string(brokerSymbol_) : string(); }
datetime Runtime::OrderOpenTime() const { return selected_ ? selected_->openTime : 0; }
datetime Runtime::OrderCloseTime() const { return selected_ ? selected_->closeTime : 0; }
string Runtime::OrderComment() const { return selected_ ? string(selected_->comment) : string(); }

// An open order's close price is the current one (reference: OrderClosePrice).
double Runtime::OrderClosePrice() const {
  if (!selected_) return 0;
  if (selected_->closeTime) return selected_->closePrice * Point;
  const sim::Quote quote = broker_.quote();
  return (selected_->side == sim::Side::Buy ? quote.bid : quote.ask) * Point;
}

// A closed order's profit is the one it made; an open order's, the one it
// would make at the quote of the moment it was selected.
double Runtime::OrderProfit() const {
  if (!selected_) return 0;
  if (!selected_->closeTime) return sim::ProfitCents(*selected_, selected_->lot, broker_.quote()) / 100.0;
  const sim::Quote at =
      selected_->side == sim::Side::Buy ? sim::Quote{selected_->closePrice, 0} : sim::Quote{0, selected_->closePrice};
  return sim::ProfitCents(*selected_, selected_->lot, at) / 100.0;
}

long long Runtime::PointsOf(double price) const { return std::llround(price / Point); }

// A volume the server can take: a whole number of thousandths of a lot, the
// finest step a server offers; the broker's own step is its to judge.
std::optional<sim::Millilots> Runtime::MillilotsOf(double lots) const {
  const double thousandths = lots * sim::kLot;
  const long long whole = std::llround(thousandths);
  if (!(std::fabs(thousandths - whole) < 1e-6) || whole <= 0) return std::nullopt;
  return whole;
}

int Runtime::OrderSend(const string& symbol, int cmd, double volume, double price, int slippage, double stoploss,
                       double takeprofit, const string&, int, datetime, color) {
  if (!OurSymbol(symbol)) return Fail(ERR_UNKNOWN_SYMBOL), -1;
  if (cmd != OP_BUY && cmd != OP_SELL) return Fail(ERR_INVALID_TRADE_PARAMETERS), -1;
  const auto lot = MillilotsOf(volume);
  if (!lot) return Fail(ERR_INVALID_TRADE_VOLUME), -1;
  if (std::fabs(price / Point - PointsOf(price)) > 1e-6) return Fail(ERR_INVALID_PRICE), -1;
  RoundTrip();
  std::int64_t ticket = 0;
  const int error =
      broker_.Open(SideOf(cmd), *lot, PointsOf(price), slippage, PointsOf(stoploss), PointsOf(takeprofit), ticket);
  if (error) return Fail(error), -1;
  return static_cast<int>(ticket);
}

// A part closes the ticket and leaves the rest open under a new ticket
// (reference: OrderClose; as trade servers do).
bool Runtime::OrderClose(int ticket, double lots, double price, int slippage, color) {
  const auto lot = MillilotsOf(lots);
  if (!lot) return Fail(ERR_INVALID_TRADE_VOLUME);
  if (!broker_.book().Find(ticket)) return Fail(ERR_INVALID_TICKET);
  RoundTrip();
  const int error = broker_.Close(ticket, *lot, PointsOf(price), slippage);
  return error ? Fail(error) : true;
}

bool Runtime::OrderCloseBy(int ticket, int opposite, color) {
  if (!broker_.book().Find(ticket) || !broker_.book().Find(opposite)) return Fail(ERR_INVALID_TICKET);
  RoundTrip();
  const int error = broker_.CloseBy(ticket, opposite);
  return error ? Fail(error) : true;
}

bool Runtime::OrderModify(int ticket, double, double stoploss, double takeprofit, datetime, color) {
  if (!broker_.book().Find(ticket)) return Fail(ERR_INVALID_TICKET);
  RoundTrip();
  const int error = broker_.Modify(ticket, PointsOf(stoploss), PointsOf(takeprofit));
  return error ? Fail(error) : true;
}

int Runtime::StringFind(const string& text, const string& match, int start) const {
  if (start < 0 || match.text().empty()) return -1;
  const auto found = text.text().find(match.text(), static_cast<std::size_t>(start));
  return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

// Reference: StringSubstr: a length of 0 or less, the default, reads to the
// end; a start outside the string gives an empty string.
string Runtime::StringSubstr(const string& text, int start, int length) const {
  const auto size = static_cast<int>(text.text().size());
  if (start < 0 || start >= size) return string();
  const int count = length <= 0 ? size - start : std::min(length, size - start);
  return string(text.text().substr(start, count));
}

int Runtime::StringReplace(string& text, const string& find, const string& replacement) const {
  if (find.text().empty()) return -1;
  int replaced = 0;
  for (std::size_t at = text.text().find(find.text()); at != std::u16string::npos;
       at = text.text().find(find.text(), at + replacement.text().size())) {
    text.text().replace(at, find.text().size(), replacement.text());
    ++replaced;
  }
  return replaced;
}

ushort Runtime::StringGetCharacter(const string& text, int position) const {
  if (position < 0 || position >= static_cast<int>(text.text().size())) return 0;
  return text.text()[position];
}

double Runtime::StringToDouble(const string& text) const { return std::strtod(Narrow(text.text()).c_str(), nullptr); }

long long Runtime::StringToInteger(const string& text) const {
  return std::strtoll(Narrow(text.text()).c_str(), nullptr, 10);
}

string Runtime::DoubleToString(double value, int digits) const {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(digits, 0, 16), value);
  return Wide(text);
}

string Runtime::IntegerToString(long long number, int length, ushort fill) const {
  std::u16string text = Wide(std::to_string(number)).text();
  if (length > static_cast<int>(text.size())) text.insert(0, length - text.size(), static_cast<char16_t>(fill));
  return string(text);
}

string Runtime::ShortArrayToString(const ushort* array, int start, int count) const {
  std::u16string text;
  for (int i = start; (count < 0 || i < start + count) && array[i]; ++i) text += static_cast<char16_t>(array[i]);
  return string(text);
}

double Runtime::NormalizeDouble(double value, int digits) const {
  const double scale = std::pow(10.0, std::clamp(digits, 0, 8));
  return std::round(value * scale) / scale;
}

double Runtime::MathAbs(double value) const { return std::fabs(value); }
double Runtime::MathRound(double value) const { return std::round(value); }
double Runtime::MathFloor(double value) const { return std::floor(value); }

int Runtime::RegCreateKeyExW(int root, const string& subKey, int, const string&, int, int, int, int& key,
                             int& disposition) {
  disposition = 0;
  return static_cast<int>(terminal_.CreateKey(root, subKey.text(), key));
}

int Runtime::RegQueryValueExW(int key, const string& name, int, int& type, ushort* data, int& bytes) {
  static_assert(sizeof(ushort) == sizeof(char16_t));
  const long result = terminal_.QueryValue(key, name.text(), type, reinterpret_cast<char16_t*>(data), bytes);
  return result == kErrorMoreData ? kErrorMoreData : static_cast<int>(result);
}

int Runtime::RegSetValueExW(int key, const string& name, int, int, const string& data, int bytes) {
  const auto chars = std::clamp<std::size_t>(bytes / 2, 1, data.text().size() + 1) - 1;
  return static_cast<int>(terminal_.SetValue(key, name.text(), std::u16string_view(data.text()).substr(0, chars)));
}

int Runtime::RegDeleteValueW(int key, const string& name) {
  return static_cast<int>(terminal_.DeleteValue(key, name.text()));
}

int Runtime::RegCloseKey(int key) { return static_cast<int>(terminal_.CloseKey(key)); }

int Runtime::GetAncestor(int window, int flags) { return terminal_.Ancestor(window, flags); }

int Runtime::GetWindow(int window, int command) { return terminal_.Window(window, command); }

int Runtime::GetWindowTextW(int window, ushort* text, int maxCount) {
  return terminal_.WindowText(window, reinterpret_cast<char16_t*>(text), maxCount);
}

}  // namespace mql4
