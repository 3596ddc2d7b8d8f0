// The presses on their way to the expert, driven by any sequence of presses,
// reads of `otvet` and `prikaz`, time, a silent expert and blind writes. One
// step a line: "p" a press, "a<otvet>", "k<prikaz>", "t<ms>", "s", "b".
#include <map>
#include <set>
#include <string>

#include "core/numbers.h"
#include "exchange/press_book.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::Lines in(data, size);
  exchange::PressBook book;
  std::uint32_t now = 4294967000u;
  int presses = 0;
  int lastWritten = -1;
  std::set<int> written, notSent;
  std::map<int, int> answered;
  // A press's command names the press, so that a write tells which it was.
  const auto pressOf = [](const std::u16string& command) { return core::ParseWhole(command).value_or(-1); };
  const auto wrote = [&](int press) {
    FUZZ_CHECK(press >= 0 && press < presses);
    FUZZ_CHECK(press > lastWritten);  // once each, in press order
    lastWritten = press;
    written.insert(press);
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::u16string& line = in[i];
    const char16_t op = line.empty() ? u' ' : line[0];
    const std::u16string_view rest = std::u16string_view(line).substr(line.empty() ? 0 : 1);
    if (op == u'p') {
      const int press = presses++;
      const std::u16string command = core::FormatGeneral(press);
      if (book.Press(press, command, now, 1000 + static_cast<std::uint32_t>(rest.size()) * 100)) wrote(press);
    } else if (op == u'a') {
      book.Answer(rest);
    } else if (op == u'k') {
      if (auto command = book.Prikaz(rest, now)) {
        FUZZ_CHECK(rest.empty());  // only into an empty `prikaz`
        wrote(pressOf(*command));
      }
    } else if (op == u't') {
      now += static_cast<std::uint32_t>(core::ParseWhole(rest).value_or(50) & 0xFFFF);
      book.Expire(now);
    } else if (op == u's') {
      book.DropHeld(u"silent");
    } else if (op == u'b') {
      book.WrittenBlind();
    }
    for (const exchange::PressOutcome& outcome : book.Outcomes()) {
      FUZZ_CHECK(outcome.place >= 0 && outcome.place < presses);
      if (outcome.kind == exchange::PressOutcomeKind::NotSent) {
        FUZZ_CHECK(!written.contains(outcome.place));
        FUZZ_CHECK(notSent.insert(outcome.place).second);
      } else {
        FUZZ_CHECK(written.contains(outcome.place));
      }
      if (outcome.kind == exchange::PressOutcomeKind::Ok || outcome.kind == exchange::PressOutcomeKind::Err)
        FUZZ_CHECK(++answered[outcome.place] == 1);  // one answer to a press
    }
  }
  return 0;
}
