// What the panel shows: the position amounts, the quote, the profit, the
// MACD bars and the order list of the chart's symbol; and the expert's pulse.

void Publish() {
  RefreshRates();
  double buys = 0;
  double sells = 0;
  double profit = 0;
  int count = 0;
  string list = "";
  for (int i = 0; i < OrdersTotal(); i++) {
    if (!OrderSelect(i, SELECT_BY_POS, MODE_TRADES) || OrderSymbol() != Symbol() || OrderType() > OP_SELL) continue;
    if (OrderType() == OP_BUY) buys += OrderLots();
    else sells += OrderLots();
    profit += OrderProfit() + OrderSwap() + OrderCommission();
    count++;
    list = list + "!" + IntegerToString(OrderTicket()) + "!" + SideText(OrderType()) + "!" + LotText(OrderLots()) + "!" +
           PriceText(OrderOpenPrice());
  }
  double level = iMACD(Symbol(), 0, 12, 26, 9, PRICE_CLOSE, MODE_MAIN, 0);
  double signal = iMACD(Symbol(), 0, 12, 26, 9, PRICE_CLOSE, MODE_SIGNAL, 0);
  int key = OpenExchange();
  if (key == 0) return;
  WriteIn(key, "lock", LotText(buys) + "!" + LotText(sells) + "!" + LotText(buys - sells));
  WriteIn(key, "bid_ask", Symbol() + "!" + PriceText(Bid) + "!" + PriceText(Ask) + "!" +
                              IntegerToString((int)MathRound((Ask - Bid) / Point)));
  WriteIn(key, "profit", DoubleToString(profit, 2));
  // In tenths of a point: whole numbers that still show a quiet market's moves.
  WriteIn(key, "macd_uroven", IntegerToString((int)MathRound(level / Point * 10)));
  WriteIn(key, "macd_napravl", IntegerToString((int)MathRound((level - signal) / Point * 10)));
  WriteIn(key, "r_ord", IntegerToString(count) + list);
  RegCloseKey(key);
}

// "ok" while a command could be carried out now, else why not.
string TradeState() {
  if (!TerminalInfoInteger(TERMINAL_CONNECTED)) return "no connection";
  if (!TerminalInfoInteger(TERMINAL_TRADE_ALLOWED)) return "autotrading off";
  if (IsTradeContextBusy()) return "trade context busy";
  if (!IsTradeAllowed()) return "live trading off for the expert";
  if (MarketInfo(Symbol(), MODE_TRADEALLOWED) == 0) return "market closed";
  return "ok";
}

void PublishPulse(uint now) { WriteValue("puls", IntegerToString(now) + "!" + TradeState()); }
