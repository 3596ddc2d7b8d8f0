// The take-profit policy of each side, set by the side's latest open command
// and kept up to date as prices move and orders come and go.

#define MAX_JOINED 200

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

void ResetPolicies() {
  for (int side = 0; side < 2; side++) SetSidePolicy(side, POLICY_EACH, 0, 0, false);
  g_joinedCount = 0;
}

void SetSidePolicy(int side, int policy, int profitPoints, double multiple, bool breakEven) {
  if (g_sidePolicy[side] != policy || g_sideMultiple[side] != multiple) ForgetJoined(side);
  g_sidePolicy[side] = policy;
  g_sideProfitPoints[side] = profitPoints;
  g_sideMultiple[side] = multiple;
  g_sideBreakEven[side] = breakEven;
}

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
    if (!OrderSelect(ticket, SELECT_BY_TICKET, MODE_TRADES) || OrderType() == side) continue;
    g_joined[kept++] = ticket;
  }
  g_joinedCount = kept;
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
// otherwise a later pass tries again.
void SetTakeProfit(double wanted) {
  if (MathAbs(OrderTakeProfit() - wanted) < Point / 2) return;
  double closing = OrderType() == OP_BUY ? Bid : Ask;
  double freeze = MarketInfo(Symbol(), MODE_FREEZELEVEL) * Point;
  if (OrderTakeProfit() != 0 && MathAbs(closing - OrderTakeProfit()) <= freeze) return;
  if (OrderStopLoss() != 0 && MathAbs(closing - OrderStopLoss()) <= freeze) return;
  int sign = OrderType() == OP_BUY ? 1 : -1;
  double least = MathMax(MarketInfo(Symbol(), MODE_STOPLEVEL), 1) * Point;
  if (sign * (wanted - closing) < least - Point / 2) return;
  if (!OrderModify(OrderTicket(), OrderOpenPrice(), OrderStopLoss(), wanted, 0))
    Print("take-profit of #" + IntegerToString(OrderTicket()) + " not moved: " + ErrorText(GetLastError()));
}
