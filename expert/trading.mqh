// Carrying out the command taken: market orders on the chart's symbol, tried
// again, at growing intervals, while the server answers "not now" and the
// command's lifetime lasts. Every trade call is a round trip to the server
// during which nothing else runs: prices are refreshed before it, and the
// panel's next command is taken after it.

#define SLIPPAGE_POINTS 3
#define RETRY_PAUSE_MS 100  // the first pause; it doubles with every refusal
#define MAX_RETRY_PAUSE_MS 1600
#define THROTTLED_PAUSE_MS 1000  // after "too frequent requests" (8, 141)
#define RIDE_OUT_MS 5000         // how long ct and the undoing of an order ride out a busy server
#define STOPS_GRACE_MS 3000      // the least time to set the stops of an order opened without them
#define STOPS_MOST_MS 10000      // and the most
#define MAX_CLOSES_PER_TRY 200
#define MAX_COMMANDS_PER_PASS 64
#define LOT_EPSILON 0.0000001

bool g_pending = false;
uint g_deadline = 0;  // the command's last moment for a try
uint g_nextTry = 0;
uint g_pause = RETRY_PAUSE_MS;
int g_tries = 0;
int g_lastError = 0;
int g_callError = 0;      // the error of the last trade call
double g_takenPrice = 0;  // the deal's price when started, for "best price"
double g_remaining = 0;   // what a row close still has to close
double g_closed = 0;      // what it closed or netted so far
int g_coverTicket = 0;    // the opposite order of cn, once open
int g_unprotected = 0;    // an order opened without the stops it asked for
bool g_undoing = false;   // closing it again, as its stops could not be set
double g_wantedStop = 0;
double g_wantedProfit = 0;
string g_notes = "";  // what was adjusted to the broker's rules, for the answer

// Errors after which the same request may succeed a moment later.
bool IsPassing(int error) {
  return error == ERR_REQUOTE || error == ERR_TRADE_CONTEXT_BUSY || error == ERR_OFF_QUOTES ||
         error == ERR_MARKET_CLOSED || error == ERR_PRICE_CHANGED || error == ERR_SERVER_BUSY ||
         error == ERR_NO_CONNECTION || error == ERR_INVALID_PRICE || error == ERR_TOO_FREQUENT_REQUESTS ||
         error == ERR_TOO_MANY_REQUESTS || error == 137;  // 137: broker busy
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
  if (error == ERR_TOO_FREQUENT_REQUESTS || error == ERR_TOO_MANY_REQUESTS) return "too frequent requests";
  if (error == 134) return "not enough money";
  return "error " + IntegerToString(error);
}

// The decimals of the broker's lot step: 2 for 0.01, 3 for 0.001.
int LotDigits() {
  double step = MarketInfo(Symbol(), MODE_LOTSTEP);
  int digits = 0;
  double scaled = step;
  while (digits < 8 && step > 0 && MathAbs(scaled - MathRound(scaled)) > 0.000001) {
    digits++;
    scaled = scaled * 10;
  }
  return digits;
}

double LotRound(double lots) { return NormalizeDouble(lots, LotDigits()); }

string LotText(double lots) {
  string text = DoubleToString(lots, (int)MathMax(2, LotDigits()));
  int length = StringLen(text);
  while (length > 0 && StringGetCharacter(text, length - 1) == '0') length--;
  if (length > 0 && StringGetCharacter(text, length - 1) == '.') length--;
  if (length <= 0) return "0";
  text = StringSubstr(text, 0, length);
  if (text == "-0") return "0";
  return text;
}

string PriceText(double price) { return DoubleToString(price, Digits); }

// The lot the broker can take: down to its step, up to its maximum, never
// above what was asked. Zero when below its minimum.
double BrokerLot(double lots) {
  double step = MarketInfo(Symbol(), MODE_LOTSTEP);
  double least = MarketInfo(Symbol(), MODE_MINLOT);
  double most = MarketInfo(Symbol(), MODE_MAXLOT);
  if (step <= 0) step = 0.01;
  double lot = LotRound(MathFloor(lots / step + LOT_EPSILON) * step);
  if (lot > lots + LOT_EPSILON) lot = LotRound(lot - step);
  if (most > 0 && lot > most) lot = most;
  if (lot < least - LOT_EPSILON) return 0;
  return lot;
}

// The price a deal on `side` happens at: buying at the ask, selling at the bid.
double DealPrice(int side) { return side == OP_BUY ? Ask : Bid; }

int Opposite(int side) { return side == OP_BUY ? OP_SELL : OP_BUY; }

string SideText(int side) { return side == OP_BUY ? "buy" : "sell"; }

// Selects the order if it is open. Selecting by ticket finds closed orders
// too, so the open ones are looked up in the pool of open orders.
bool SelectOpen(int ticket) {
  if (ticket <= 0) return false;
  for (int i = OrdersTotal() - 1; i >= 0; i--)
    if (OrderSelect(i, SELECT_BY_POS, MODE_TRADES) && OrderTicket() == ticket) return true;
  return false;
}

// A remainder left by a partial close or a close-by comes under a new
// ticket yet is as old as its origin; the expert keeps that for the
// remainders it leaves itself. Other orders are as old as their tickets.
#define MAX_AGES 200
int g_ageTicket[MAX_AGES];
int g_ageOrigin[MAX_AGES];
int g_ageCount = 0;

int AgeOf(int ticket) {
  for (int i = 0; i < g_ageCount; i++)
    if (g_ageTicket[i] == ticket) return g_ageOrigin[i];
  return ticket;
}

void KeepAge(int remainder, int origin) {
  if (remainder == 0 || remainder == origin) return;
  int age = AgeOf(origin);
  int kept = 0;
  for (int i = 0; i < g_ageCount; i++) {
    if (!SelectOpen(g_ageTicket[i])) continue;
    g_ageTicket[kept] = g_ageTicket[i];
    g_ageOrigin[kept] = g_ageOrigin[i];
    kept++;
  }
  g_ageCount = kept;
  if (g_ageCount >= MAX_AGES) return;
  g_ageTicket[g_ageCount] = remainder;
  g_ageOrigin[g_ageCount] = age;
  g_ageCount++;
}

// The oldest open order of the symbol on `side`, left selected; its ticket,
// 0 for none. The pool's positions have no order of their own.
int OldestOf(int side) {
  int oldest = 0;
  int oldestAge = 0;
  for (int i = 0; i < OrdersTotal(); i++) {
    if (!OrderSelect(i, SELECT_BY_POS, MODE_TRADES)) continue;
    if (OrderSymbol() != Symbol() || OrderType() != side) continue;
    int age = AgeOf(OrderTicket());
    if (oldest == 0 || age < oldestAge || (age == oldestAge && OrderTicket() < oldest)) {
      oldest = OrderTicket();
      oldestAge = age;
    }
  }
  if (oldest != 0 && !SelectOpen(oldest)) return 0;
  return oldest;
}

// A stop `points` away from `base`, beyond the price by at least the
// broker's stop level; `loss` for a stop-loss, else a take-profit.
double StopPrice(int side, double base, int points, bool loss, bool note) {
  if (points <= 0) return 0;
  int sign = (side == OP_BUY) == loss ? -1 : 1;
  double stop = NormalizeDouble(base + sign * points * Point, Digits);
  double closing = side == OP_BUY ? Bid : Ask;
  double least = MathMax(MarketInfo(Symbol(), MODE_STOPLEVEL), 1) * Point;
  if (sign * (stop - closing) < least - Point / 2) {
    stop = NormalizeDouble(closing + sign * least, Digits);
    if (note) g_notes = g_notes + ", " + (loss ? "SL" : "TP") + " moved to the broker's stop level";
  }
  return stop;
}

double DistanceBase(int side, bool fromFirst) {
  if (fromFirst && OldestOf(side) != 0) return OrderOpenPrice();
  return DealPrice(side);
}

// The trade calls, each with fresh prices, the error it met in g_callError,
// and the panel's next command taken after its round trip.
int SendOrder(int side, double lot, double stop, double profit) {
  RefreshRates();
  int ticket = OrderSend(Symbol(), side, lot, DealPrice(side), SLIPPAGE_POINTS, stop, profit, "orderpanel", 0);
  g_callError = ticket < 0 ? GetLastError() : 0;
  BetweenCalls();
  return ticket;
}

bool CloseOrder(int ticket, int side, double lots) {
  RefreshRates();
  bool done = OrderClose(ticket, lots, side == OP_BUY ? Bid : Ask, SLIPPAGE_POINTS);
  g_callError = done ? 0 : GetLastError();
  BetweenCalls();
  return done;
}

bool CloseByOrder(int ticket, int opposite) {
  RefreshRates();
  bool done = OrderCloseBy(ticket, opposite);
  g_callError = done ? 0 : GetLastError();
  BetweenCalls();
  return done;
}

bool ModifyOrder(int ticket, double price, double stop, double profit) {
  RefreshRates();
  bool done = OrderModify(ticket, price, stop, profit, 0);
  g_callError = done ? 0 : GetLastError();
  BetweenCalls();
  return done;
}

// Says the answer in `otvet`, the journal and, if asked, a sound.
void Report(string text, bool ok, string what, bool sound) {
  string answer = Answer(ok, what);
  Print("command " + StringSubstr(text, 0, 160) + ": " + answer);
  if (sound) PlaySound(ok ? "ok.wav" : "timeout.wav");
}

void Finish(bool ok, string what) {
  Report(g_text, ok, what + g_notes, g_sound);
  g_pending = false;
  g_kind = KIND_NONE;
  g_publishDue = true;
}

// Starts carrying out a command just parsed, taken at `takenAt`.
void Begin(uint takenAt) {
  uint now = GetTickCount();
  g_pending = true;
  g_nextTry = now;
  g_pause = RETRY_PAUSE_MS;
  g_tries = 0;
  g_lastError = 0;
  g_closed = 0;
  g_coverTicket = 0;
  g_unprotected = 0;
  g_undoing = false;
  g_notes = "";
  // The lifetime counts from the taking; without one, a single try, except
  // for ct: closing reduces risk, so it rides out a busy server a moment.
  if (g_kind == KIND_TICKET)
    g_deadline = now + RIDE_OUT_MS;
  else if (g_lifetimeSeconds > 0)
    g_deadline = takenAt + (uint)g_lifetimeSeconds * 1000;
  else
    g_deadline = now;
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

// What an opened order looks like in the answer, the order selected.
string OpenedText() {
  string what = "opened #" + IntegerToString(OrderTicket()) + " " + SideText(OrderType()) + " " + LotText(OrderLots()) +
                " at " + PriceText(OrderOpenPrice());
  if (OrderStopLoss() != 0) what = what + " SL " + PriceText(OrderStopLoss());
  if (OrderTakeProfit() != 0) what = what + " TP " + PriceText(OrderTakeProfit());
  return what;
}

// One try; false when the command goes on waiting.
bool TryOpen() {
  double lot = BrokerLot(g_lots);
  if (lot <= 0) {
    Finish(false,
           "lot " + LotText(g_lots) + " is below the broker's minimum " + LotText(MarketInfo(Symbol(), MODE_MINLOT)));
    return true;
  }
  g_notes = "";
  if (lot < g_lots - LOT_EPSILON) g_notes = ", lot cut to " + LotText(lot) + " by the broker's step and maximum";
  RefreshRates();
  double stop = StopPrice(g_side, DistanceBase(g_side, g_stopFromFirst), g_stopPoints, true, true);
  // Its own take-profit; a common one of the side follows below.
  double profit = StopPrice(g_side, DistanceBase(g_side, g_profitFromFirst), g_profitPoints, false, true);
  int ticket = SendOrder(g_side, lot, stop, profit);
  if (ticket < 0 && g_callError == ERR_INVALID_STOPS && (stop != 0 || profit != 0)) {
    // Market execution takes no stops with the order, and a floating stop
    // level refuses them unseen: open, then set them while there is time.
    ticket = SendOrder(g_side, lot, 0, 0);
    if (ticket >= 0) {
      g_unprotected = ticket;
      g_wantedStop = stop;
      g_wantedProfit = profit;
      // Within the lifetime, yet not so briefly that a busy server decides,
      // nor so long that the order goes long unprotected.
      uint now = GetTickCount();
      if ((int)(g_deadline - (now + STOPS_GRACE_MS)) < 0) g_deadline = now + STOPS_GRACE_MS;
      if ((int)(g_deadline - (now + STOPS_MOST_MS)) > 0) g_deadline = now + STOPS_MOST_MS;
      SetSidePolicy(g_side, g_policy, g_profitPoints, g_multiple, g_ladderBreakEven);
      return TrySetStops();
    }
  }
  if (ticket < 0) return Failed(g_callError);
  SetSidePolicy(g_side, g_policy, g_profitPoints, g_multiple, g_ladderBreakEven);
  KeepPolicies();
  if (!OrderSelect(ticket, SELECT_BY_TICKET, MODE_TRADES)) {
    Finish(true, "opened #" + IntegerToString(ticket));
    return true;
  }
  Finish(true, OpenedText());
  return true;
}

// Sets the stops of the order opened without them; false while it goes on
// trying.
bool TrySetStops() {
  if (!SelectOpen(g_unprotected)) {
    Finish(false, "opened #" + IntegerToString(g_unprotected) + ", closed before its SL/TP could be set");
    return true;
  }
  double stop = g_wantedStop;
  double profit = g_wantedProfit;
  // A take-profit that a common one of the side replaced stays replaced.
  if (SidePolicy(g_side) != POLICY_EACH && OrderTakeProfit() != 0) profit = OrderTakeProfit();
  if (ModifyOrder(g_unprotected, OrderOpenPrice(), stop, profit)) {
    KeepPolicies();
    if (SelectOpen(g_unprotected))
      Finish(true, OpenedText() + ", SL/TP set after opening");
    else
      Finish(true, "opened #" + IntegerToString(g_unprotected) + ", SL/TP set after opening");
    return true;
  }
  if (g_callError == ERR_INVALID_STOPS || IsPassing(g_callError)) {
    g_lastError = g_callError;
    return false;
  }
  return Undo(g_callError);
}

// The order's stops cannot be set: an order without the stop-loss the
// trader asked for is a loss without a bound, so it is closed again.
bool Undo(int error) {
  if (!g_undoing) {
    g_undoing = true;
    g_lastError = error;
    g_deadline = GetTickCount() + RIDE_OUT_MS;
  }
  string why = "opened #" + IntegerToString(g_unprotected) + " but the broker refused its SL/TP (" +
               ErrorText(g_lastError) + ")";
  if (!SelectOpen(g_unprotected)) {
    Finish(false, why + ", then it closed");
    return true;
  }
  if (CloseOrder(g_unprotected, OrderType(), OrderLots())) {
    Finish(false, why + ": closed it again");
    return true;
  }
  if (IsPassing(g_callError) && (int)(GetTickCount() - g_deadline) < 0) return false;
  Finish(false, why + "; closing it failed too (" + ErrorText(g_callError) + "): it stays open without them");
  return true;
}

// Closes up to g_remaining of the side's orders, oldest first, never
// leaving a remainder below the broker's minimum.
bool TryCloseSide(int side) {
  if (PriceWorse(Opposite(side))) return false;
  double least = MarketInfo(Symbol(), MODE_MINLOT);
  double step = MarketInfo(Symbol(), MODE_LOTSTEP);
  for (int n = 0; n < MAX_CLOSES_PER_TRY && g_remaining > LOT_EPSILON; n++) {
    int ticket = OldestOf(side);
    if (ticket == 0) break;
    double lots = OrderLots();
    double part = MathMin(lots, g_remaining);
    if (part < lots - LOT_EPSILON && lots - part < least - LOT_EPSILON) {
      part = BrokerLot(lots - least);
      if (part <= 0 || step <= 0) {
        g_notes = g_notes + ", " + LotText(g_remaining) + " not closed: it would leave less than the broker's minimum";
        break;
      }
    }
    if (!CloseOrder(ticket, side, part)) return Failed(g_callError);
    if (part < lots - LOT_EPSILON) KeepAge(RemainderOf(ticket, side, LotRound(lots - part)), ticket);
    g_remaining = LotRound(g_remaining - part);
    g_closed = LotRound(g_closed + part);
  }
  KeepPolicies();
  if (g_closed <= 0)
    Finish(false, "no " + SideText(side) + " orders to close");
  else
    Finish(true, "closed " + LotText(g_closed) + " of the " + SideText(side) + " orders");
  return true;
}

// The open order of `side` that holds what is left of a closed-by order:
// a real server gives it a new ticket, the highest of the side with that lot.
int RemainderOf(int ticket, int side, double lots) {
  if (SelectOpen(ticket)) return ticket;
  int found = 0;
  for (int i = 0; i < OrdersTotal(); i++) {
    if (!OrderSelect(i, SELECT_BY_POS, MODE_TRADES)) continue;
    if (OrderSymbol() != Symbol() || OrderType() != side || OrderTicket() <= ticket) continue;
    if (MathAbs(OrderLots() - lots) < LOT_EPSILON && OrderTicket() > found) found = OrderTicket();
  }
  return found;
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
    int ticket = SendOrder(g_side, g_remaining, 0, 0);
    if (ticket < 0) {
      if (g_callError == ERR_TRADE_HEDGE_PROHIBITED && g_closeMode == CLOSE_NET) {
        g_notes = ", the account allows no opposite orders: closed the plain way";
        g_closeMode = other == OP_BUY ? CLOSE_BUYS : CLOSE_SELLS;
        return TryCloseSide(other);
      }
      return Failed(g_callError);
    }
    g_coverTicket = ticket;
    if (g_closeMode == CLOSE_COVER) {
      string what = "locked: opened #" + IntegerToString(ticket) + " " + SideText(g_side) + " " + LotText(g_remaining);
      if (SelectOpen(ticket)) what = what + " at " + PriceText(OrderOpenPrice());
      Finish(true, what);
      return true;
    }
  }
  for (int n = 0; n < MAX_CLOSES_PER_TRY && g_coverTicket != 0; n++) {
    if (!SelectOpen(g_coverTicket)) {
      g_coverTicket = 0;
      break;
    }
    double cover = OrderLots();
    int against = OldestOf(other);
    if (against == 0) break;
    double againstLots = OrderLots();
    double netted = MathMin(cover, againstLots);
    if (!CloseByOrder(g_coverTicket, against)) return Failed(g_callError);
    g_closed = LotRound(g_closed + netted);
    if (againstLots > netted + LOT_EPSILON)
      KeepAge(RemainderOf(against, other, LotRound(againstLots - netted)), against);
    g_coverTicket = cover > netted + LOT_EPSILON ? RemainderOf(g_coverTicket, g_side, LotRound(cover - netted)) : 0;
  }
  KeepPolicies();
  string what = "netted " + LotText(g_closed) + " of the " + SideText(other) + " orders";
  if (g_coverTicket != 0 && SelectOpen(g_coverTicket))
    what = what + ", #" + IntegerToString(g_coverTicket) + " " + LotText(OrderLots()) + " stays open";
  Finish(g_closed > 0, what);
  return true;
}

bool TryCloseTicket() {
  if (!SelectOpen(g_ticket) || OrderSymbol() != Symbol() || OrderType() > OP_SELL) {
    Finish(false, "no open order #" + IntegerToString(g_ticket) + " on " + Symbol());
    return true;
  }
  int side = OrderType();
  double lots = OrderLots();
  if (!CloseOrder(g_ticket, side, lots)) return Failed(g_callError);
  KeepPolicies();
  Finish(true, "closed #" + IntegerToString(g_ticket) + " " + SideText(side) + " " + LotText(lots));
  return true;
}

// What a row close did before it stopped, for the answer.
string DoneText() {
  if (g_closed <= 0) return "";
  string done = (g_closeMode == CLOSE_NET ? "netted " : "closed ") + LotText(g_closed);
  if (g_coverTicket != 0 && g_closeMode == CLOSE_NET && SelectOpen(g_coverTicket))
    done = done + ", #" + IntegerToString(g_coverTicket) + " " + LotText(OrderLots()) + " stays open";
  return done + ", then ";
}

// A refused request: waits for another try while the error may pass.
bool Failed(int error) {
  g_lastError = error;
  if (IsPassing(error)) return false;
  Finish(false, DoneText() + ErrorText(error));
  return true;
}

// The command's time is up.
void Expire() {
  if (g_unprotected != 0 && !g_undoing) {
    Undo(g_lastError);
    return;
  }
  if (g_undoing) {
    Undo(g_lastError);
    if (g_pending)
      Finish(false, "could not close #" + IntegerToString(g_unprotected) + " again: it stays open without its SL/TP");
    return;
  }
  string why = g_lastError != 0 ? ErrorText(g_lastError) : "the price never came back";
  if (g_kind != KIND_TICKET && g_lifetimeSeconds == 0)
    Finish(false, DoneText() + "one try, no lifetime: " + why);
  else if (g_kind == KIND_TICKET)
    Finish(false, DoneText() + why);
  else
    Finish(false, DoneText() + "lifetime of " + IntegerToString(g_lifetimeSeconds) + " s ran out: " + why);
}

// The pause before the next try: growing with every refusal, and longer
// when the server said the requests come too often.
uint NextPause() {
  uint pause = g_pause;
  if (g_lastError == ERR_TOO_FREQUENT_REQUESTS || g_lastError == ERR_TOO_MANY_REQUESTS)
    pause = (uint)MathMax(pause, THROTTLED_PAUSE_MS);
  g_pause = (uint)MathMin(2 * pause, MAX_RETRY_PAUSE_MS);
  return pause;
}

// One try of the command under way.
void Try() {
  if (g_undoing)
    Undo(g_lastError);
  else if (g_unprotected != 0)
    TrySetStops();
  else if (g_kind == KIND_OPEN)
    TryOpen();
  else if (g_kind == KIND_TICKET)
    TryCloseTicket();
  else if (g_closeMode == CLOSE_BUYS)
    TryCloseSide(OP_BUY);
  else if (g_closeMode == CLOSE_SELLS)
    TryCloseSide(OP_SELL);
  else
    TryCover();
}

// Carries out the commands taken, in order, as far as they can go now; what
// a trade changed is published as soon as its command ends.
void Work() {
  for (int n = 0; n < MAX_COMMANDS_PER_PASS; n++) {
    if (!g_pending && !StartNext()) return;
    if (!g_pending) continue;
    uint now = GetTickCount();
    if ((int)(now - g_nextTry) < 0) return;
    if (g_tries > 0 && (int)(now - g_deadline) >= 0)
      Expire();
    else {
      g_tries++;
      Try();
    }
    if (g_pending) {
      // The last try comes no later than the deadline, the answer right at it.
      uint next = GetTickCount() + NextPause();
      if (g_tries > 0 && (int)(next - g_deadline) > 0 && (int)(g_deadline - GetTickCount()) > 0) next = g_deadline;
      g_nextTry = next;
      return;
    }
    PublishAll(GetTickCount());
  }
}
