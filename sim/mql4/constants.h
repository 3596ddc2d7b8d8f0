#pragma once
// The MQL4 constants the expert uses, with the values of the MQL4 reference.

namespace mql4 {

using uint = unsigned int;
using ushort = unsigned short;
using datetime = long long;
using color = unsigned int;

inline constexpr int OP_BUY = 0;
inline constexpr int OP_SELL = 1;
inline constexpr int SELECT_BY_POS = 0;
inline constexpr int SELECT_BY_TICKET = 1;
inline constexpr int MODE_TRADES = 0;
inline constexpr int MODE_HISTORY = 1;

inline constexpr int MODE_BID = 9;
inline constexpr int MODE_ASK = 10;
inline constexpr int MODE_POINT = 11;
inline constexpr int MODE_DIGITS = 12;
inline constexpr int MODE_SPREAD = 13;
inline constexpr int MODE_STOPLEVEL = 14;
inline constexpr int MODE_TRADEALLOWED = 22;
inline constexpr int MODE_MINLOT = 23;
inline constexpr int MODE_LOTSTEP = 24;
inline constexpr int MODE_MAXLOT = 25;
inline constexpr int MODE_FREEZELEVEL = 33;

inline constexpr int MODE_MAIN = 0;
inline constexpr int MODE_SIGNAL = 1;
inline constexpr int PRICE_CLOSE = 0;
inline constexpr int PERIOD_CURRENT = 0;

inline constexpr int TERMINAL_CONNECTED = 6;
inline constexpr int TERMINAL_DLLS_ALLOWED = 7;
inline constexpr int TERMINAL_TRADE_ALLOWED = 8;
inline constexpr int CHART_WINDOW_HANDLE = 103;

inline constexpr int INIT_SUCCEEDED = 0;
inline constexpr color clrNONE = 0xFFFFFFFF;

inline constexpr int ERR_NO_ERROR = 0;
inline constexpr int ERR_NO_RESULT = 1;
inline constexpr int ERR_COMMON_ERROR = 2;
inline constexpr int ERR_INVALID_TRADE_PARAMETERS = 3;
inline constexpr int ERR_SERVER_BUSY = 4;
inline constexpr int ERR_NO_CONNECTION = 6;
inline constexpr int ERR_TOO_FREQUENT_REQUESTS = 8;
inline constexpr int ERR_TRADE_TIMEOUT = 128;
inline constexpr int ERR_INVALID_PRICE = 129;
inline constexpr int ERR_INVALID_STOPS = 130;
inline constexpr int ERR_INVALID_TRADE_VOLUME = 131;
inline constexpr int ERR_MARKET_CLOSED = 132;
inline constexpr int ERR_TRADE_DISABLED = 133;
inline constexpr int ERR_PRICE_CHANGED = 135;
inline constexpr int ERR_OFF_QUOTES = 136;
inline constexpr int ERR_REQUOTE = 138;
inline constexpr int ERR_TOO_MANY_REQUESTS = 141;
inline constexpr int ERR_TRADE_MODIFY_DENIED = 145;
inline constexpr int ERR_TRADE_CONTEXT_BUSY = 146;
inline constexpr int ERR_TRADE_TOO_MANY_ORDERS = 148;
inline constexpr int ERR_TRADE_HEDGE_PROHIBITED = 149;
inline constexpr int ERR_TRADE_PROHIBITED_BY_FIFO = 150;
inline constexpr int ERR_UNKNOWN_SYMBOL = 4106;
inline constexpr int ERR_INVALID_TICKET = 4108;

// Why OnDeinit runs (reference: Uninitialization Reason Codes).
inline constexpr int REASON_PROGRAM = 0;
inline constexpr int REASON_REMOVE = 1;
inline constexpr int REASON_RECOMPILE = 2;
inline constexpr int REASON_CHARTCHANGE = 3;
inline constexpr int REASON_CHARTCLOSE = 4;
inline constexpr int REASON_PARAMETERS = 5;
inline constexpr int REASON_ACCOUNT = 6;

}  // namespace mql4
