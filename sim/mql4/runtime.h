#pragma once
// The MQL4 runtime functions and predefined variables that the expert uses,
// each with the signature and behaviour of the MQL4 reference, for the expert
// compiled as C++. The trading functions go to the simulated broker, the
// system calls to the terminal around the expert. One Runtime per chart; the
// expert's source is included into a class derived from it, so that each
// chart's expert has globals of its own.

#include <optional>
#include <string>

#include "sim/book.h"
#include "sim/mql4/constants.h"
#include "sim/mql4/string.h"
#include "sim/mql4/terminal.h"

namespace sim {
class Broker;
}

namespace mql4 {

class Runtime {
 public:
  Runtime(Terminal& terminal, sim::Broker& broker, int chartWindow, std::u16string symbol = u"EURUSD");

  // What the user set in the expert's properties and the terminal's options.
  bool dllsAllowed = true;
  bool liveTrading = true;
  // The terminal cannot start a timer: EventSetMillisecondTimer fails.
  bool timerFails = false;

  // The chart shows another symbol or period. The program stays loaded, its
  // globals as they are; ExpertProgram::ChangeChart adds Deinit and Init.
  void SetChart(std::u16string symbol, int period);

  int TimerMilliseconds() const { return timerMs_; }
  const std::u16string& ChartComment() const { return comment_; }

  // Predefined variables of the chart's symbol, as of the last RefreshRates.
  double Bid = 0;
  double Ask = 0;
  double Point = 0.00001;
  int Digits = 5;

  // Checkup and terminal.
  int GetLastError();
  bool IsConnected() const;
  bool IsDllsAllowed() const { return dllsAllowed; }
  bool IsTradeAllowed() const;
  bool IsTradeContextBusy() const;
  int TerminalInfoInteger(int property) const;
  uint GetTickCount() { return terminal_.TickCount(); }
  datetime TimeCurrent() const;
  void Sleep(int milliseconds);
  bool IsStopped() const { return false; }
  string Symbol() const { return symbol_; }
  int Period() const { return period_; }
  long long ChartGetInteger(long long chart, int property, int subWindow = 0) const;
  void Print(const string& text) { terminal_.Journal(text.text()); }
  void Comment(const string& text) { comment_ = text.text(); }
  bool PlaySound(const string& file);
  bool EventSetMillisecondTimer(int milliseconds);
  void EventKillTimer() { timerMs_ = 0; }

  // Market information and indicators.
  bool RefreshRates();
  double MarketInfo(const string& symbol, int type) const;
  double iMACD(const string& symbol, int timeframe, int fastPeriod, int slowPeriod, int signalPeriod, int appliedPrice,
               int mode, int shift) const;

  // Trading.
  int OrdersTotal() const;
  int OrdersHistoryTotal() const;
  bool OrderSelect(int index, int select, int pool = MODE_TRADES);
  int OrderTicket() const;
  int OrderType() const;
  double OrderLots() const;
  double OrderOpenPrice() const;
  double OrderStopLoss() const;
  double OrderTakeProfit() const;
  double OrderProfit() const;
  datetime OrderOpenTime() const;
  datetime OrderCloseTime() const;
  double OrderClosePrice() const;
  string OrderComment() const;
  double OrderSwap() const { return 0; }
  double OrderCommission() const { return 0; }
  string OrderSymbol() const;
  int OrderSend(const string& symbol, int cmd, double volume, double price, int slippage, double stoploss,
                double takeprofit, const string& comment = "", int magic = 0, datetime expiration = 0,
                color arrowColor = clrNONE);
  bool OrderClose(int ticket, double lots, double price, int slippage, color arrowColor = clrNONE);
  bool OrderCloseBy(int ticket, int opposite, color arrowColor = clrNONE);
  bool OrderModify(int ticket, double price, double stoploss, double takeprofit, datetime expiration,
                   color arrowColor = clrNONE);

  // Strings, conversions and maths.
  int StringLen(const string& text) const { return static_cast<int>(text.text().size()); }
  int StringFind(const string& text, const string& match, int start = 0) const;
  string StringSubstr(const string& text, int start, int length = 0) const;
  ushort StringGetCharacter(const string& text, int position) const;
  int StringReplace(string& text, const string& find, const string& replacement) const;
  double StringToDouble(const string& text) const;
  long long StringToInteger(const string& text) const;
  string DoubleToString(double value, int digits = 8) const;
  string IntegerToString(long long number, int length = 0, ushort fill = ' ') const;
  string ShortArrayToString(const ushort* array, int start = 0, int count = -1) const;
  double NormalizeDouble(double value, int digits) const;
  double MathAbs(double value) const;
  double MathMax(double a, double b) const { return a > b ? a : b; }
  double MathMin(double a, double b) const { return a < b ? a : b; }
  double MathRound(double value) const;
  double MathFloor(double value) const;

  // The system calls the expert imports, as declared in its #import blocks.
  int RegCreateKeyExW(int root, const string& subKey, int reserved, const string& keyClass, int options, int access,
                      int security, int& key, int& disposition);
  int RegQueryValueExW(int key, const string& name, int reserved, int& type, ushort* data, int& bytes);
  int RegSetValueExW(int key, const string& name, int reserved, int type, const string& data, int bytes);
  int RegDeleteValueW(int key, const string& name);
  int RegCloseKey(int key);
  int GetAncestor(int window, int flags);
  int GetWindow(int window, int command);
  int GetWindowTextW(int window, ushort* text, int maxCount);

 private:
  bool Fail(int error);
  long long PointsOf(double price) const;
  std::optional<sim::Millilots> MillilotsOf(double lots) const;
  bool OurSymbol(const string& symbol) const { return symbol.text() == brokerSymbol_; }
  void RoundTrip();

  Terminal& terminal_;
  sim::Broker& broker_;
  int chartWindow_;
  std::u16string brokerSymbol_;  // the one symbol the broker trades
  std::u16string symbol_;        // the chart's
  int period_ = 60;
  std::u16string comment_;
  int timerMs_ = 0;
  int lastError_ = 0;
  std::optional<sim::Order> selected_;
};

}  // namespace mql4
