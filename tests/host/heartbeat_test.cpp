/*
 * Checks the exchange helpers that judge from a puls string whether the expert is alive and ready,
 * and that read otvet strings. A puls string is a tick count and a state joined by "!".
 * TickCountOf parses the count strictly as an unsigned 32-bit decimal. HeartbeatOf compares that
 * count with the current tick count using wrap-around arithmetic, reads the state, and returns a
 * Heartbeat. BlockedHint turns a Heartbeat's state, reason and silentMs into the hint text.
 * AnswerWords and AnswerKindOf take an otvet string apart by its fields.
 */
#include "exchange/heartbeat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using exchange::ExpertState;

// Builds a puls string: the tick count in decimal, then "!", then the state.
std::u16string Puls(std::uint32_t written, std::u16string_view state) {
  const std::string digits = std::to_string(written);
  return std::u16string(digits.begin(), digits.end()) + u"!" + std::u16string(state);
}

TEST(Heartbeat, TickCountsAreWholeNumbersOf32Bits) {
  // Only plain ASCII digits are accepted, with no sign, space or point, and the value must fit in
  // 32 bits.
  const std::pair<std::u16string, std::optional<std::uint32_t>> cases[] = {
      {u"0", 0u},
      {u"4294967295", 4294967295u},
      {u"000000000000004294967295", 4294967295u},  // leading zeros are no overflow
      {u"4294967296", std::nullopt},
      {u"99999999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"-1", std::nullopt},
      {u"+5", std::nullopt},
      {u" 5", std::nullopt},
      {u"5 ", std::nullopt},
      {u"1.5", std::nullopt},
      {u"12a", std::nullopt},
      {u"\uFF11", std::nullopt},  // a full-width digit is no digit here
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(exchange::TickCountOf(text), expected);
  }
}

TEST(Heartbeat, FreshWithinTwoSecondsBehindOrOneAheadAcrossTheWrap) {
  struct Case {
    const char* name;
    std::uint32_t written;
    std::uint32_t now;
    ExpertState expected;
    std::uint32_t silentMs = 0;
  };
  // A heartbeat is fresh when it is at most 2000 ms old or at most 1000 ms ahead, both counted
  // modulo 2^32. For example, written 4294967000 and now 1800 give 296 + 1800 = 2096 ms old, which
  // is Silent. When a heartbeat is too far ahead, silentMs is the wrapped difference: 5000 − 6001
  // becomes 4294966295.
  const Case cases[] = {
      {"same moment", 5000, 5000, ExpertState::Ready},
      {"exactly 2000 ms old", 5000, 7000, ExpertState::Ready},
      {"2001 ms old", 5000, 7001, ExpertState::Silent, 2001},
      {"exactly 1000 ms ahead", 6000, 5000, ExpertState::Ready},
      {"1001 ms ahead", 6001, 5000, ExpertState::Silent, 4294966295u},
      {"written before the wrap, read after", 4294967000u, 1000, ExpertState::Ready},
      {"written before the wrap, silent after", 4294967000u, 1800, ExpertState::Silent, 2096},
      {"ahead across the wrap", 500, 4294967000u, ExpertState::Ready},
      {"written at zero, read at the top", 0, 4294967295u, ExpertState::Ready},
      {"a minute old", 1000, 61000, ExpertState::Silent, 60000},
      {"half the counter away", 0, 2147483648u, ExpertState::Silent, 2147483648u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const exchange::Heartbeat heartbeat = exchange::HeartbeatOf(Puls(c.written, u"ok"), c.now);
    EXPECT_EQ(heartbeat.state, c.expected);
    EXPECT_EQ(heartbeat.silentMs, c.silentMs);
    // Every puls here has the state ok, so only freshness decides whether presses are taken.
    EXPECT_EQ(heartbeat.TakesPresses(), c.expected == ExpertState::Ready);
  }
}

TEST(Heartbeat, TheStateTellsReadyFromAReasonAndUnreadableMeansNone) {
  struct Case {
    std::u16string puls;
    ExpertState expected;
    std::u16string reason;
  };
  // The state is the second field, compared exactly with "ok", including case and trailing spaces.
  // Any other text is NotReady, with that text as the reason cut to 255 characters. An unreadable
  // tick count gives Unknown.
  const Case cases[] = {
      {u"1000!ok", ExpertState::Ready, u""},
      {u"1000!ok!", ExpertState::Ready, u""},
      {u"1000!ok!more", ExpertState::Ready, u""},
      {u"1000!OK", ExpertState::NotReady, u"OK"},
      {u"1000!ok ", ExpertState::NotReady, u"ok "},
      {u"1000!autotrading off", ExpertState::NotReady, u"autotrading off"},
      {u"1000", ExpertState::NotReady, u""},
      {u"1000!", ExpertState::NotReady, u""},
      {u"1000!" + std::u16string(5000, u'x'), ExpertState::NotReady, std::u16string(255, u'x')},
      // No heartbeat at all: the panel works as it did before there was one.
      {u"", ExpertState::Unknown, u""},
      {u"!ok", ExpertState::Unknown, u""},
      {u"abc!ok", ExpertState::Unknown, u""},
      {u"-1000!ok", ExpertState::Unknown, u""},
      {u"4294967296!ok", ExpertState::Unknown, u""},
      {u"1000.0!ok", ExpertState::Unknown, u""},
      {u"ok", ExpertState::Unknown, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.puls.substr(0, 40)));
    const exchange::Heartbeat heartbeat = exchange::HeartbeatOf(c.puls, 1500);
    EXPECT_EQ(heartbeat.state, c.expected);
    EXPECT_EQ(heartbeat.reason, c.reason);
    // Unknown and Ready take presses; NotReady does not.
    EXPECT_EQ(heartbeat.TakesPresses(), c.expected == ExpertState::Unknown || c.expected == ExpertState::Ready);
  }
}

TEST(Heartbeat, TheHintSaysWhyAndForHowLong) {
  // Silence below 120000 ms is shown in whole seconds, and longer silence in whole larger units
  // rounded down, so 4294967295 ms shows as 49 days.
  const std::pair<exchange::Heartbeat, std::u16string> cases[] = {
      {{ExpertState::Unknown, {}, 0}, u""},
      {{ExpertState::Ready, {}, 0}, u""},
      {{ExpertState::Silent, {}, 2001}, u"Эксперт молчит 2 с\rНажатие ничего не отправит."},
      {{ExpertState::Silent, {}, 119999}, u"Эксперт молчит 119 с\rНажатие ничего не отправит."},
      {{ExpertState::Silent, {}, 120000}, u"Эксперт молчит 2 мин\rНажатие ничего не отправит."},
      {{ExpertState::Silent, {}, 3 * 3600000}, u"Эксперт молчит 3 ч\rНажатие ничего не отправит."},
      {{ExpertState::Silent, {}, 4294967295u}, u"Эксперт молчит 49 дн\rНажатие ничего не отправит."},
      {{ExpertState::NotReady, u"no connection", 0},
       u"Эксперт не готов торговать: no connection\rНажатие ничего не отправит."},
      {{ExpertState::NotReady, {}, 0}, u"Эксперт не готов торговать\rНажатие ничего не отправит."},
  };
  for (const auto& [heartbeat, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(expected));
    EXPECT_EQ(exchange::BlockedHint(heartbeat), expected);
  }
}

TEST(Answer, WordsLeaveOutTheNumber) {
  // The first two fields are kept, and the third field and anything after it are dropped.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"ok!buy 0.1!17", u"ok!buy 0.1"},
      {u"err!no money!3!x", u"err!no money"},
      {u"ok!buy 0.1", u"ok!buy 0.1"},
      {u"ok", u"ok"},
      {u"", u""},
  };
  for (const auto& [otvet, words] : cases) {
    SCOPED_TRACE(testing::PrintToString(otvet));
    EXPECT_EQ(exchange::AnswerWords(otvet), words);
  }
}

TEST(Answer, OkOnlyWhenItsFirstFieldSaysSo) {
  // An empty string is None. Only a first field that is exactly "ok" counts as Ok, so "okay" and a
  // leading "!" are Err.
  const std::pair<std::u16string, exchange::AnswerKind> cases[] = {
      {u"", exchange::AnswerKind::None},        {u"ok!buy 0.1", exchange::AnswerKind::Ok},
      {u"ok", exchange::AnswerKind::Ok},        {u"err!no money", exchange::AnswerKind::Err},
      {u"okay!x", exchange::AnswerKind::Err},   {u"!ok", exchange::AnswerKind::Err},
      {u"whatever", exchange::AnswerKind::Err},
  };
  for (const auto& [otvet, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(otvet));
    EXPECT_EQ(exchange::AnswerKindOf(otvet), expected);
  }
}

}  // namespace
