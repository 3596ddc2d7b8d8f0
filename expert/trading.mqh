// Carrying out the command taken: market orders on the chart's symbol, tried
// again while the server answers "not now" and the command's lifetime lasts.

#define SLIPPAGE_POINTS 3
#define RETRY_PAUSE_MS 100
#define MAX_CLOSES_PER_TRY 200

bool g_pending = false;
uint g_takenAt = 0;
uint g_nextTry = 0;
int g_tries = 0;
int g_lastError = 0;
double g_takenPrice = 0;  // the deal's price when taken, for "best price"
double g_remaining = 0;   // what a row close still has to close
double g_closed = 0;
int g_coverTicket = 0;    // the opposite order of cn, once open
string g_notes = "";      // what was adjusted to the broker's rules, for the answer

// Errors after which the same request may succeed a moment later.
bool IsPassing(int error) {
  return error == ERR_REQUOTE || error == ERR_TRADE_CONTEXT_BUSY || error == ERR_OFF_QUOTES ||
         error == ERR_MARKET_CLOSED || error == ERR_PRICE_CHANGED || error == ERR_SERVER_BUSY ||
         error == ERR_NO_CONNECTION || error == ERR_INVALID_PRICE || error == 137;  // 137: broker busy
}

string ErrorText(int error) {
  if (error == ERR_REQUOTE) return "requote";
  if (error == ERR_TRADE_CONTEXT_BUSY) return "trade context busy";
  if (error == ERR_OFF_QUOTES) return "off quotes";
  if (error == ERR_MARKET_CLOSED) return "market closed";
  if (error == ERR_NO_CONNECTION) return "no connection";
  if (error == ERR_INVALID_STOPS) return "invalid stops";
  if (error == ERR_INVALID_TRADE_VOLUME) return "invalid volume";
  if (error == ERR_TRADE_DISABLED) return "trading disabled";
  if (error == ERR_TRADE_HEDGE_PROHIBITED) return "the account allows no opposite orders";
  if (error == ERR_TRADE_PROHIBITED_BY_FIFO) return "the account closes the oldest order first only";
  if (error == ERR_TRADE_MODIFY_DENIED) return "too close to the market to change";
  if (error == ERR_TRADE_TOO_MANY_ORDERS) return "too many orders";
  if (error == 134) return "not enough money";
  return "error " + IntegerToString(error);
}

string LotText(double lots) {
  string text = DoubleToString(lots, 2);
  int length = StringLen(text);
  while (length > 0 && StringGetCharacter(text, length - 1) == '0') length--;
  if (length > 0 && StringGetCharacter(text, length - 1) == '.') length--;
  text = StringSubstr(text, 0, length);
  if (text == "-0" || text == "") return "0";
  return text;
}

string PriceText(double price) { return DoubleToString(price, Digits); }

// The lot the broker can take: down to its step, up to its maximum. Zero
// when below its minimum.
double BrokerLot(double lots) {
  double step = MarketInfo(Symbol(), MODE_LOTSTEP);
  double least = MarketInfo(Symbol(), MODE_MINLOT);
  double most = MarketInfo(Symbol(), MODE_MAXLOT);
  if (step <= 0) step = 0.01;
  double lot = NormalizeDouble(MathFloor(lots / step + 0.000001) * step, 2);
  if (most > 0 && lot > most) lot = most;
  if (lot < least) return 0;
  return lot;
}

// The price a deal on `side` happens at: buying at the ask, selling at the bid.
double DealPrice(int side) { return side == OP_BUY ? Ask : Bid; }

int Opposite(int side) { return side == OP_BUY ? OP_SELL : OP_BUY; }

string SideText(int side) { return side == OP_BUY ? "buy" : "sell"; }

// The oldest open order of the symbol on `side`; its ticket, 0 for none.
int OldestOf(int side) {
  for (int i = 0; i < OrdersTotal(); i++) {
    if (!OrderSelect(i, SELECT_BY_POS, MODE_TRADES)) continue;
    if (OrderSymbol() == Symbol() && OrderType() == side) return OrderTicket();
  }
  return 0;
}

// A stop `points` away from `base`, beyond the price by at least the
// broker's stop level; `loss` for a stop-loss, else a take-profit.
double StopPrice(int side, double base, int points, bool loss) {
  if (points <= 0) return 0;
  int sign = (side == OP_BUY) == loss ? -1 : 1;
  double stop = NormalizeDouble(base + sign * points * Point, Digits);
  double closing = side == OP_BUY ? Bid : Ask;
  double least = MathMax(MarketInfo(Symbol(), MODE_STOPLEVEL), 1) * Point;
  if (sign * (stop - closing) < least - Point / 2) {
    stop = NormalizeDouble(closing + sign * least, Digits);
    g_notes = g_notes + ", " + (loss ? "SL" : "TP") + " moved to the broker's stop level";
  }
  return stop;
}

double DistanceBase(int side, bool fromFirst) {
  int first = fromFirst ? OldestOf(side) : 0;
  if (first != 0 && OrderSelect(first, SELECT_BY_TICKET, MODE_TRADES)) return OrderOpenPrice();
  return DealPrice(side);
}

void Finish(bool ok, string what) {
  string answer = Answer(ok, what + g_notes);
  Print("command " + StringSubstr(g_text, 0, 160) + ": " + answer);
  if (g_sound) PlaySound(ok ? "ok.wav" : "timeout.wav");
  g_pending = false;
  g_kind = KIND_NONE;
  g_publishDue = true;
}

// Starts carrying out a command just parsed.
void Begin(uint now) {
  g_pending = true;
  g_takenAt = now;
  g_nextTry = now;
  g_tries = 0;
  g_lastError = 0;
  g_closed = 0;
  g_coverTicket = 0;
  g_notes = "";
  RefreshRates();
  g_remaining = g_kind == KIND_ROW ? BrokerLot(g_lots) : 0;
  int dealSide = g_closeMode == CLOSE_BUYS ? OP_SELL : g_closeMode == CLOSE_SELLS ? OP_BUY : g_side;
  g_takenPrice = DealPrice(dealSide);
}

bool PriceWorse(int dealSide) {
  if (!g_bestPrice) return false;
  if (dealSide == OP_BUY) return Ask > g_takenPrice + Point / 2;
  return Bid < g_takenPrice - Point / 2;
}

// One try; false when the command goes on waiting.
bool TryOpen() {
  double lot = BrokerLot(g_lots);
  if (lot <= 0) {
    Finish(false, "lot " + LotText(g_lots) + " is below the broker's minimum " +
                      LotText(MarketInfo(Symbol(), MODE_MINLOT)));
    return true;
  }
  if (lot < g_lots - 0.000001) g_notes = ", lot cut to " + LotText(lot) + " by the broker's step and maximum";
  double price = DealPrice(g_side);
  double stop = StopPrice(g_side, DistanceBase(g_side, g_stopFromFirst), g_stopPoints, true);
  // Its own take-profit; a common one of the side follows below.
  double profit = StopPrice(g_side, DistanceBase(g_side, g_profitFromFirst), g_profitPoints, false);
  int ticket = OrderSend(Symbol(), g_side, lot, price, SLIPPAGE_POINTS, stop, profit, "orderpanel", 0);
  int error = ticket < 0 ? GetLastError() : 0;
  bool later = false;
  if (ticket < 0 && error == ERR_INVALID_STOPS && (stop != 0 || profit != 0)) {
    // Market execution takes no stops with the order: open, then set them.
    ticket = OrderSend(Symbol(), g_side, lot, price, SLIPPAGE_POINTS, 0, 0, "orderpanel", 0);
    error = ticket < 0 ? GetLastError() : 0;
    later = ticket >= 0;
  }
  if (ticket < 0) return Failed(error);
  if (later && !OrderModify(ticket, price, stop, profit, 0))
    g_notes = g_notes + ", its SL/TP not set: " + ErrorText(GetLastError());
  SetSidePolicy(g_side, g_policy, g_profitPoints, g_multiple, g_ladderBreakEven);
  KeepPolicies();
  string what = "opened #" + IntegerToString(ticket) + " " + SideText(g_side) + " " + LotText(lot) + " at " +
                PriceText(price);
  if (stop != 0) what = what + " SL " + PriceText(stop);
  if (profit != 0) what = what + " TP " + PriceText(profit);
  Finish(true, what);
  return true;
}

// Closes up to g_remaining of the side's orders, oldest first.
bool TryCloseSide(int side) {
  if (PriceWorse(Opposite(side))) return false;
  for (int n = 0; n < MAX_CLOSES_PER_TRY && g_remaining > 0.000001; n++) {
    int ticket = OldestOf(side);
    if (ticket == 0) break;
    double part = MathMin(OrderLots(), g_remaining);
    if (!OrderClose(ticket, NormalizeDouble(part, 2), side == OP_BUY ? Bid : Ask, SLIPPAGE_POINTS))
      return Failed(GetLastError());
    g_remaining = NormalizeDouble(g_remaining - part, 2);
    g_closed = NormalizeDouble(g_closed + part, 2);
  }
  KeepPolicies();
  if (g_closed <= 0) Finish(false, "no " + SideText(side) + " orders to close");
  else Finish(true, "closed " + LotText(g_closed) + " of the " + SideText(side) + " orders");
  return true;
}

// cn and cf: the opposite order first; cn then closes it against the other
// side's orders, oldest first.
bool TryCover() {
  int other = Opposite(g_side);
  if (g_coverTicket == 0) {
    if (PriceWorse(g_side)) return false;
    if (g_remaining <= 0) {
      Finish(false, "amount " + LotText(g_lots) + " is below the broker's minimum");
      return true;
    }
    int ticket = OrderSend(Symbol(), g_side, g_remaining, DealPrice(g_side), SLIPPAGE_POINTS, 0, 0, "orderpanel", 0);
    if (ticket < 0) {
      int error = GetLastError();
      if (error == ERR_TRADE_HEDGE_PROHIBITED && g_closeMode == CLOSE_NET) {
        g_notes = ", the account allows no opposite orders: closed the plain way";
        g_closeMode = other == OP_BUY ? CLOSE_BUYS : CLOSE_SELLS;
        return TryCloseSide(other);
      }
      return Failed(error);
    }
    g_coverTicket = ticket;
    if (g_closeMode == CLOSE_COVER) {
      Finish(true, "locked: opened #" + IntegerToString(ticket) + " " + SideText(g_side) + " " +
                       LotText(g_remaining) + " at " + PriceText(DealPrice(g_side)));
      return true;
    }
  }
  for (int n = 0; n < MAX_CLOSES_PER_TRY && g_coverTicket != 0; n++) {
    int against = OldestOf(other);
    if (against == 0) break;
    if (!OrderCloseBy(g_coverTicket, against)) return Failed(GetLastError());
    // A real server gives what is left of the larger order a new ticket, the
    // newest of the side.
    if (!OrderSelect(g_coverTicket, SELECT_BY_TICKET, MODE_TRADES)) {
      int rest = LatestOf(g_side);
      g_coverTicket = rest > g_coverTicket ? rest : 0;
    }
  }
  KeepPolicies();
  double left = 0;
  if (g_coverTicket != 0 && OrderSelect(g_coverTicket, SELECT_BY_TICKET, MODE_TRADES)) left = OrderLots();
  string what = "netted " + LotText(g_remaining - left) + " of the " + SideText(other) + " orders";
  if (left > 0) what = what + ", #" + IntegerToString(g_coverTicket) + " " + LotText(left) + " stays open";
  Finish(true, what);
  return true;
}

int LatestOf(int side) {
  for (int i = OrdersTotal() - 1; i >= 0; i--) {
    if (!OrderSelect(i, SELECT_BY_POS, MODE_TRADES)) continue;
    if (OrderSymbol() == Symbol() && OrderType() == side) return OrderTicket();
  }
  return 0;
}

bool TryCloseTicket() {
  if (!OrderSelect(g_ticket, SELECT_BY_TICKET, MODE_TRADES) || OrderSymbol() != Symbol() || OrderType() > OP_SELL) {
    Finish(false, "no open order #" + IntegerToString(g_ticket) + " on " + Symbol());
    return true;
  }
  int side = OrderType();
  double lots = OrderLots();
  if (!OrderClose(g_ticket, lots, side == OP_BUY ? Bid : Ask, SLIPPAGE_POINTS)) return Failed(GetLastError());
  KeepPolicies();
  Finish(true, "closed #" + IntegerToString(g_ticket) + " " + SideText(side) + " " + LotText(lots));
  return true;
}

// A refused request: waits for another try while the error may pass.
bool Failed(int error) {
  g_lastError = error;
  if (IsPassing(error)) return false;
  string done = g_closed > 0 ? "closed " + LotText(g_closed) + ", then " : "";
  Finish(false, done + ErrorText(error));
  return true;
}

// One step of the command being carried out, when its next try is due.
void Work(uint now) {
  if (!g_pending || (int)(now - g_nextTry) < 0) return;
  if (g_tries > 0 && now - g_takenAt >= (uint)g_lifetimeSeconds * 1000) {
    string why = g_lastError != 0 ? ErrorText(g_lastError) : "the price never came back";
    string done = g_closed > 0 ? "closed " + LotText(g_closed) + ", then " : "";
    Finish(false, done + "lifetime of " + IntegerToString(g_lifetimeSeconds) + " s ran out: " + why);
    return;
  }
  g_tries++;
  g_nextTry = now + RETRY_PAUSE_MS;
  RefreshRates();
  if (g_kind == KIND_OPEN) TryOpen();
  else if (g_kind == KIND_TICKET) TryCloseTicket();
  else if (g_closeMode == CLOSE_BUYS) TryCloseSide(OP_BUY);
  else if (g_closeMode == CLOSE_SELLS) TryCloseSide(OP_SELL);
  else TryCover();
}
