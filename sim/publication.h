#pragma once
// How the stand-in terminal shows prices, lots and money.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book.h"

namespace sim {

inline constexpr int kPriceDigits = 5;

// 110012 -> "1.10012".
std::u16string PriceText(std::int64_t points);
// 30 -> "0.3", 100 -> "1": the general form the panel shows and sends back.
std::u16string LotText(Millilots lot);
// -1250 -> "-12.50".
std::u16string MoneyText(std::int64_t cents);

std::u16string SideText(Side side);  // "buy" / "sell"

}  // namespace sim
