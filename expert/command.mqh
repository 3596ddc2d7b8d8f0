// One command of the panel, as taken from `prikaz`, kept while it is carried
// out. Fields split by "!"; the take-profit field of an open command by "$".

#define KIND_NONE 0
#define KIND_OPEN 1
#define KIND_ROW 2
#define KIND_TICKET 3

#define CLOSE_BUYS 1   // cb: close that much of the buy orders
#define CLOSE_SELLS 2  // cs: close that much of the sell orders
#define CLOSE_NET 3    // cn: open the opposite order, close it against the other side
#define CLOSE_COVER 4  // cf: open the opposite order and keep both

#define POLICY_EACH 0        // tpc: each order its own take-profit
#define POLICY_COMMON 1      // tpo: one take-profit from the side's average price
#define POLICY_LADDER 2      // tpon: the same, for the orders deep in drawdown only
#define POLICY_BREAK_EVEN 3  // tpob: each order deep in drawdown to its own open price

#define MAX_LIFETIME_SECONDS 86400

string g_text = "";
int g_kind = KIND_NONE;
int g_side = OP_BUY;
double g_lots = 0;
bool g_sound = false;
bool g_bestPrice = false;
int g_closeMode = 0;
int g_stopPoints = 0;
bool g_stopFromFirst = false;
int g_profitPoints = 0;
bool g_profitFromFirst = false;
int g_policy = POLICY_EACH;
double g_multiple = 0;
bool g_ladderBreakEven = false;
int g_ticket = 0;
int g_lifetimeSeconds = 0;

bool IsDigit(ushort c) { return c >= '0' && c <= '9'; }

bool IsWhole(string text) {
  int length = StringLen(text);
  if (length == 0 || length > 9) return false;
  for (int i = 0; i < length; i++)
    if (!IsDigit(StringGetCharacter(text, i))) return false;
  return true;
}

bool IsDecimal(string text) {
  int length = StringLen(text);
  if (length == 0 || length > 15) return false;
  int digits = 0;
  int points = 0;
  for (int i = 0; i < length; i++) {
    ushort c = StringGetCharacter(text, i);
    if (IsDigit(c))
      digits++;
    else if (c == '.')
      points++;
    else
      return false;
  }
  return digits > 0 && points <= 1;
}

// A distance in points, empty for none, with an optional "-": from the
// side's first order instead of the current price.
bool ParseDistance(string text, int &points, bool &fromFirst) {
  fromFirst = StringSubstr(text, 0, 1) == "-";
  if (fromFirst) text = StringSubstr(text, 1);
  points = 0;
  if (text == "") return true;
  if (!IsWhole(text)) return false;
  points = (int)StringToInteger(text);
  return true;
}

string ParseSound(string text) {
  if (text != "sn" && text != "sf") return "sound is \"" + text + "\", not sn or sf";
  g_sound = text == "sn";
  return "";
}

string ParseBestPrice(string text) {
  if (text != "bn" && text != "bf") return "best price is \"" + text + "\", not bn or bf";
  g_bestPrice = text == "bn";
  return "";
}

string ParseLifetime(string text) {
  g_lifetimeSeconds = 0;
  if (text == "") return "";
  if (!IsWhole(text)) return "lifetime \"" + text + "\" is no whole number of seconds";
  g_lifetimeSeconds = (int)MathMin(StringToInteger(text), MAX_LIFETIME_SECONDS);
  return "";
}

string ParsePolicy(string field) {
  string name = Field(field, "$", 2);
  string multiple = Field(field, "$", 3);
  g_multiple = 0;
  g_ladderBreakEven = false;
  if (name == "tpc") g_policy = POLICY_EACH;
  else if (name == "tpo") g_policy = POLICY_COMMON;
  else if (name == "tpon") g_policy = POLICY_LADDER;
  else if (name == "tpob") g_policy = POLICY_BREAK_EVEN;
  else return "take-profit policy \"" + name + "\" is unknown";
  if (g_policy == POLICY_LADDER || g_policy == POLICY_BREAK_EVEN) {
    if (!IsDecimal(multiple)) return "drawdown multiple \"" + multiple + "\" is no number";
    g_multiple = StringToDouble(multiple);
  }
  if (g_policy == POLICY_LADDER) {
    string flag = Field(field, "$", 4);
    if (flag != "0" && flag != "1") return "break-even flag \"" + flag + "\" is not 0 or 1";
    g_ladderBreakEven = flag == "1";
  }
  return "";
}

string ParseOpen(string text) {
  string reason = ParseSound(Field(text, "!", 3));
  if (reason == "") reason = ParseBestPrice(Field(text, "!", 4));
  if (reason != "") return reason;
  if (!ParseDistance(Field(text, "!", 6), g_stopPoints, g_stopFromFirst))
    return "stop-loss \"" + Field(text, "!", 6) + "\" is no distance in points";
  string profit = Field(text, "!", 7);
  if (!ParseDistance(Field(profit, "$", 1), g_profitPoints, g_profitFromFirst))
    return "take-profit \"" + Field(profit, "$", 1) + "\" is no distance in points";
  return ParsePolicy(profit);
}

string ParseRowClose(string mode) {
  if (mode == "cb") g_closeMode = CLOSE_BUYS;
  else if (mode == "cs") g_closeMode = CLOSE_SELLS;
  else if (mode == "cn") g_closeMode = CLOSE_NET;
  else if (mode == "cf") g_closeMode = CLOSE_COVER;
  else return "kind \"" + mode + "\" is unknown";
  return "";
}

// Reads the command into the globals above; the reason it is malformed, or
// empty when it is sound.
string ParseCommand(string text) {
  g_text = text;
  g_kind = KIND_NONE;
  g_closeMode = 0;
  string first = Field(text, "!", 1);
  if (first == "ct") {
    if (!IsWhole(Field(text, "!", 2)) || StringToInteger(Field(text, "!", 2)) <= 0)
      return "ticket \"" + Field(text, "!", 2) + "\" is no ticket number";
    g_ticket = (int)StringToInteger(Field(text, "!", 2));
    g_sound = false;
    g_bestPrice = false;
    g_lifetimeSeconds = 0;
    g_kind = KIND_TICKET;
    return "";
  }
  if (first != "b" && first != "s") return "side \"" + first + "\" is not b, s or ct";
  g_side = first == "b" ? OP_BUY : OP_SELL;
  string lots = Field(text, "!", 2);
  if (!IsDecimal(lots) || StringToDouble(lots) <= 0) return "lot \"" + lots + "\" is no positive number";
  g_lots = StringToDouble(lots);
  if (Field(text, "!", 9) != "stop") return "no end mark \"stop\" in field 9";
  string reason = ParseLifetime(Field(text, "!", 8));
  if (reason != "") return reason;
  string mode = Field(text, "!", 5);
  if (mode == "f") {
    reason = ParseOpen(text);
    if (reason == "") g_kind = KIND_OPEN;
    return reason;
  }
  reason = ParseRowClose(mode);
  if (reason == "") reason = ParseSound(Field(text, "!", 3));
  if (reason == "") reason = ParseBestPrice(Field(text, "!", 4));
  if (reason == "") g_kind = KIND_ROW;
  return reason;
}
