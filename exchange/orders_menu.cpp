#include "exchange/orders_menu.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "core/display_text.h"
#include "core/fields.h"
#include "core/numbers.h"

namespace exchange {

OrderList OrderListFrom(std::u16string text) {
  const std::u16string first = core::parser(u'!', text, 1);
  if (first.empty()) return {std::move(text), 0};
  const auto count = core::ParseWhole(first);
  if (!count) return {u"0!stop", 0};
  return {std::move(text), *count};
}

std::vector<OrderEntry> OrderEntriesFrom(std::u16string_view text, std::int32_t count) {
  // The menu shows the last orders first, so a cut keeps the last ones.
  std::deque<OrderEntry> kept;
  std::size_t start = core::FieldOf(u'!', text, 1).size() + 1;  // past the count
  const auto next = [&] {
    const std::size_t at = std::min(start, text.size());
    const std::size_t end = std::min(text.find(u'!', at), text.size());
    start = end + 1;
    return text.substr(at, end - at);
  };
  // Orders past the end of the text have no ticket: none of them is looked at.
  for (std::int32_t i = 0; i < count && start < text.size(); ++i) {
    const std::u16string_view ticket = next(), type = next(), third = next(), fourth = next();
    // An order without a ticket could not be closed from its entry, and a
    // ticket too long to show whole could not be sent back whole either.
    if (ticket.empty() || ticket.size() > core::kMaxShownChars) continue;
    OrderEntry entry;
    entry.caption.append(ticket).append(u"    ").append(type).append(u" ").append(third);
    entry.caption.append(u"   ").append(fourth);
    entry.imageIndex = type == u"buy" || type == u"BUY" ? 1 : 0;
    kept.push_back(std::move(entry));
    if (kept.size() > kMaxOrderEntries) kept.pop_front();
  }
  return {std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end())};
}

std::u16string TicketOf(std::u16string_view caption) { return core::parser(u' ', caption, 1); }

}  // namespace exchange
