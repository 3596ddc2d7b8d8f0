// The take-profit policy of each side, set by the side's latest open command
// and kept up to date as prices move and orders come and go.

#define MAX_JOINED 200
#define TAKE_PROFIT_RETRY_MS 5000  // a refused take-profit change waits this long

int g_sidePolicy[2];
int g_sideProfitPoints[2];
double g_sideMultiple[2];
bool g_sideBreakEven[2];
// Orders that went deep enough into drawdown to join their side's common
// take-profit (tpon) or their break-even (tpob). They stay joined until they
// close: leaving again as the price comes back would take away the very
// take-profit that price was on its way to.
int g_joined[MAX_JOINED];
int g_joinedCount = 0;
// Orders whose take-profit change the server refused: not asked again before
// their time, and the refusal logged once.
int g_refusedTicket[MAX_JOINED];
uint g_refusedUntil[MAX_JOINED];
int g_refusedError[MAX_JOINED];
int g_refusedCount = 0;

void ResetPolicies() {
  g_joinedCount = 0;
  g_refusedCount = 0;
  for (int side = 0; side < 2; side++) {
    g_sidePolicy[side] = POLICY_EACH;
    g_sideProfitPoints[side] = 0;
    g_sideMultiple[side] = 0;
    g_sideBreakEven[side] = false;
  }
}

void SetSidePolicy(int side, int policy, int profitPoints, double multiple, bool breakEven) {
  if (g_sidePolicy[side] != policy || g_sideMultiple[side] != multiple) ForgetJoined(side);
  g_sidePolicy[side] = policy;
  g_sideProfitPoints[side] = profitPoints;
  g_sideMultiple[side] = multiple;
  g_sideBreakEven[side] = breakEven;
}

int SidePolicy(int side) { return g_sidePolicy[side]; }

bool IsJoined(int ticket) {
  for (int i = 0; i < g_joinedCount; i++)
    if (g_joined[i] == ticket) return true;
  return false;
}

void Join(int ticket) {
  if (!IsJoined(ticket) && g_joinedCount < MAX_JOINED) g_joined[g_joinedCount++] = ticket;
}

// Keeps the joined orders that are still open on other sides than `side`;
// -1 keeps those of both sides that are still open.
void ForgetJoined(int side) {
  int kept = 0;
  for (int i = 0; i < g_joinedCount; i++) {
    int ticket = g_joined[i];
    if (!SelectOpen(ticket) || OrderType() == side) continue;
    g_joined[kept++] = ticket;
  }
  g_joinedCount = kept;
}

void ForgetRefusedOfClosed() {
  int kept = 0;
  for (int i = 0; i < g_refusedCount; i++) {
    if (!SelectOpen(g_refusedTicket[i])) continue;
    g_refusedTicket[kept] = g_refusedTicket[i];
    g_refusedUntil[kept] = g_refusedUntil[i];
    g_refusedError[kept] = g_refusedError[i];
    kept++;
  }
  g_refusedCount = kept;
}

int RefusedSlot(int ticket) {
  for (int i = 0; i < g_refusedCount; i++)
    if (g_refusedTicket[i] == ticket) return i;
  return -1;
}

// How far the selected order's price has gone against it, in points.
double DrawdownPoints() {
  if (OrderType() == OP_BUY) return (OrderOpenPrice() - Bid) / Point;
  return (Ask - OrderOpenPrice()) / Point;
}

// Whether the selected order shares in its side's policy now.
bool Shares(int side) {
  int policy = g_sidePolicy[side];
  if (policy == POLICY_COMMON) return true;
  if (IsJoined(OrderTicket())) return true;
  double threshold = g_sideMultiple[side] * g_sideProfitPoints[side];
  double drawdown = DrawdownPoints();
  bool deep = policy == POLICY_LADDER ? drawdown > threshold : drawdown >= threshold;
  if (deep) Join(OrderTicket());
  return deep;
}

void KeepPolicies() {
  RefreshRates();
  ForgetJoined(-1);
  ForgetRefusedOfClosed();
  KeepSide(OP_BUY);
  KeepSide(OP_SELL);
}

void KeepSide(int side) {
  int policy = g_sidePolicy[side];
  int points = g_sideProfitPoints[side];
  if (policy == POLICY_EACH || points <= 0) return;
  double lots = 0;
  double weighted = 0;
  for (int i = 0; i < OrdersTotal(); i++) {
    if (!OrderSelect(i, SELECT_BY_POS, MODE_TRADES) || OrderSymbol() != Symbol() || OrderType() != side) continue;
    if (!Shares(side)) continue;
    lots += OrderLots();
    weighted += OrderLots() * OrderOpenPrice();
  }
  if (lots <= 0) return;
  double average = weighted / lots;
  int sign = side == OP_BUY ? 1 : -1;
  double common = NormalizeDouble(average + sign * points * Point, Digits);
  if (policy == POLICY_LADDER && g_sideBreakEven[side]) common = NormalizeDouble(average, Digits);
  for (int j = 0; j < OrdersTotal(); j++) {
    if (!OrderSelect(j, SELECT_BY_POS, MODE_TRADES) || OrderSymbol() != Symbol() || OrderType() != side) continue;
    if (!Shares(side)) continue;
    double wanted = policy == POLICY_BREAK_EVEN ? NormalizeDouble(OrderOpenPrice(), Digits) : common;
    SetTakeProfit(wanted);
  }
}

// Moves the selected order's take-profit where the broker lets it now;
// otherwise a later pass tries again, after a refusal not before its time.
void SetTakeProfit(double wanted) {
  if (MathAbs(OrderTakeProfit() - wanted) < Point / 2) return;
  double closing = OrderType() == OP_BUY ? Bid : Ask;
  double freeze = MarketInfo(Symbol(), MODE_FREEZELEVEL) * Point;
  if (OrderTakeProfit() != 0 && MathAbs(closing - OrderTakeProfit()) <= freeze) return;
  if (OrderStopLoss() != 0 && MathAbs(closing - OrderStopLoss()) <= freeze) return;
  int sign = OrderType() == OP_BUY ? 1 : -1;
  double least = MathMax(MarketInfo(Symbol(), MODE_STOPLEVEL), 1) * Point;
  if (sign * (wanted - closing) < least - Point / 2) return;
  int ticket = OrderTicket();
  int slot = RefusedSlot(ticket);
  uint now = GetTickCount();
  if (slot >= 0 && (int)(now - g_refusedUntil[slot]) < 0) return;
  if (ModifyOrder(ticket, OrderOpenPrice(), OrderStopLoss(), wanted)) {
    if (slot >= 0) g_refusedError[slot] = 0;
    return;
  }
  if (slot < 0) {
    if (g_refusedCount >= MAX_JOINED) return;
    slot = g_refusedCount++;
    g_refusedTicket[slot] = ticket;
    g_refusedError[slot] = 0;
  }
  g_refusedUntil[slot] = GetTickCount() + TAKE_PROFIT_RETRY_MS;
  if (g_refusedError[slot] != g_callError)
    Print("take-profit of #" + IntegerToString(ticket) + " not moved: " + ErrorText(g_callError) +
          "; tried again every " + IntegerToString(TAKE_PROFIT_RETRY_MS / 1000) + " s");
  g_refusedError[slot] = g_callError;
}
