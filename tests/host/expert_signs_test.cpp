// The expert's heartbeat and answers as the form meets them: what a press
// writes in each state, and what the order buttons show.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "exchange/heartbeat.h"
#include "tests/support/started_form.h"
#include "ui/form1.h"

namespace {

using ui::PressSign;

constexpr std::uint32_t kNow = 100000;

// A started form on terminal "777" whose expert publishes `puls` (none when
// empty); the status has ticked once.
struct PanelWithExpert : testing_support::StartedForm {
  explicit PanelWithExpert(std::u16string puls) {
    form.TerminalKey = u"777";
    fake.store.values[{u"777", u"r_ord"}] = u"1!55!buy!a!b";
    if (!puls.empty()) fake.store.values[{u"777", u"puls"}] = puls;
    fake.clock.now = kNow;
    form.Timer2Timer();
    form.Timer4Timer();
    before = fake.store.values;
  }
  // A heartbeat written now, with `state`.
  void Beat(std::u16string_view state = u"ok") {
    const std::string now = std::to_string(fake.clock.now);
    fake.store.values[{u"777", u"puls"}] = std::u16string(now.begin(), now.end()) + u"!" + std::u16string(state);
  }
  std::u16string Prikaz() const {
    const auto value = fake.store.values.find({u"777", u"prikaz"});
    return value == fake.store.values.end() ? u"" : value->second;
  }
  // The expert takes the command waiting.
  void Take() { fake.store.values.erase({u"777", u"prikaz"}); }
  void Later(std::uint32_t ms) {
    fake.clock.now += ms;
    form.Timer2Timer();
  }
  // As Later, with the expert beating all along.
  void AliveLater(std::uint32_t ms) {
    fake.clock.now += ms;
    Beat();
    form.Timer2Timer();
  }
  // Every value the press wrote or changed.
  std::map<testing_support::MemoryStore::Key, std::u16string> Written() const {
    std::map<testing_support::MemoryStore::Key, std::u16string> written;
    for (const auto& [key, value] : fake.store.values) {
      const auto old = before.find(key);
      if (old == before.end() || old->second != value) written[key] = value;
    }
    return written;
  }
  std::vector<toolkit::GlassButton*> OrderButtons() {
    return {&form.AdvGlassButton6,  &form.AdvGlassButton7, &form.AdvGlassButton8, &form.AdvGlassButton9,
            &form.AdvGlassButton10, &form.AdvGlassButton1, &form.AdvGlassButton2, &form.AdvGlassButton3,
            &form.AdvGlassButton4,  &form.AdvGlassButton5};
  }

  std::map<testing_support::MemoryStore::Key, std::u16string> before;
};

struct Press {
  const char* name;
  std::function<void(TForm1&)> act;
};

const Press kPresses[] = {
    {"buy lot", [](TForm1& f) { f.AdvGlassButton7.Click(); }},
    {"sell lot", [](TForm1& f) { f.AdvGlassButton1.Click(); }},
    {"buy close with an amount",
     [](TForm1& f) {
       f.AdvGlassButton10.SetCaption(u"0.3");
       f.AdvGlassButton10.Click();
     }},
    {"sell close showing 0", [](TForm1& f) { f.AdvGlassButton5.Click(); }},
    {"orders menu entry",
     [](TForm1& f) {
       f.PopupMenu2.Popup();
       f.PopupMenu2.Item(0).Click();
     }},
};

TEST(ExpertPresses, WriteAsAlwaysOnlyWhileTheExpertTakesThem) {
  struct State {
    const char* name;
    std::u16string puls;
    bool writes;
  };
  const State states[] = {
      {"no heartbeat", u"", true},
      {"unreadable tick count", u"abc!ok", true},
      {"tick count past 32 bits", u"4294967296!ok", true},
      {"fresh and ok", u"99000!ok", true},
      {"exactly 2000 ms old", u"98000!ok", true},
      {"1000 ms ahead", u"101000!ok", true},
      {"fresh, not ready", u"99500!market closed", false},
      {"fresh, no state", u"99500", false},
      {"2001 ms old", u"97999!ok", false},
      {"1001 ms ahead", u"101001!ok", false},
      {"silent from before the counter wrapped", u"4294967000!ok", false},
  };
  for (const Press& press : kPresses) {
    PanelWithExpert reference(u"");
    press.act(reference.form);
    const auto asAlways = reference.Written();
    ASSERT_FALSE(asAlways.empty()) << press.name;
    EXPECT_EQ(reference.fake.shell.calls.size(), std::string(press.name) == "orders menu entry" ? 1u : 0u);

    for (const State& state : states) {
      SCOPED_TRACE(std::string(press.name) + ", " + state.name);
      PanelWithExpert panel(state.puls);
      const std::u16string closeCaption = panel.form.AdvGlassButton5.Caption();
      press.act(panel.form);
      if (state.writes) {
        EXPECT_EQ(panel.Written(), asAlways);
      } else {
        EXPECT_TRUE(panel.Written().empty());
        EXPECT_EQ(panel.form.AdvGlassButton5.Caption(), closeCaption);
        EXPECT_TRUE(panel.fake.shell.calls.empty());  // no beep for an order that was never sent
      }
    }
  }
}

TEST(ExpertPresses, AnAgeingHeartbeatStopsPressesWithoutWaitingForATick) {
  PanelWithExpert panel(u"99000!ok");
  panel.fake.clock.now = 101001;  // the status has not ticked since
  panel.form.AdvGlassButton6.Click();
  EXPECT_TRUE(panel.Written().empty());
}

TEST(ExpertPresses, AKeyTakenSinceTheLastTickIsJudgedByItsOwnHeartbeat) {
  PanelWithExpert panel(u"99000!ok");
  panel.fake.store.values[{u"888", u"puls"}] = u"1!ok";  // long silent
  panel.form.TerminalKey = u"888";
  panel.form.AdvGlassButton6.Click();
  EXPECT_FALSE(panel.fake.store.Has(u"888", u"prikaz"));
}

TEST(ExpertSigns, AllOrderButtonsMuteWithTheReasonAndEverySignGoesWhenReady) {
  PanelWithExpert panel(u"99000!ok");
  std::vector<toolkit::GlassColors> design;
  for (auto* button : panel.OrderButtons()) design.push_back(button->Colors());
  const auto expectSigns = [&](bool muted, const std::u16string& hint) {
    const auto buttons = panel.OrderButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(buttons[i]->Colors(), muted ? ui::SignColors(design[i], PressSign::Blocked) : design[i]);
      EXPECT_EQ(buttons[i]->Hint, hint);
      EXPECT_EQ(buttons[i]->HintShown(), !hint.empty());
    }
  };
  const std::u16string captions = panel.form.AdvGlassButton6.Caption() + panel.form.AdvGlassButton10.Caption();
  const std::u16string title = panel.form.Caption();
  expectSigns(false, u"");

  panel.Later(3001);
  expectSigns(true, u"Эксперт молчит 4 с\rНажатие ничего не отправит.");
  panel.Later(60000);
  expectSigns(true, u"Эксперт молчит 64 с\rНажатие ничего не отправит.");
  panel.Beat(u"trade disabled");
  panel.Later(0);
  expectSigns(true, u"Эксперт не готов торговать: trade disabled\rНажатие ничего не отправит.");
  EXPECT_EQ(panel.form.AdvGlassButton6.Caption() + panel.form.AdvGlassButton10.Caption(), captions);
  EXPECT_EQ(panel.form.Caption(), title);

  panel.Beat();
  panel.Later(0);
  expectSigns(false, u"");
  panel.Later(5000);
  panel.fake.store.values.erase({u"777", u"puls"});  // an expert without a heartbeat
  panel.Later(0);
  expectSigns(false, u"");
}

TEST(ExpertSigns, WithoutAHeartbeatAPressReadsNoAnswer) {
  PanelWithExpert panel(u"");
  panel.form.AdvGlassButton6.Click();
  panel.fake.store.values[{u"777", u"otvet"}] = u"ok!bought";
  const int reads = panel.fake.store.reads;
  panel.Later(50);
  EXPECT_EQ(panel.fake.store.reads - reads, 6);  // the status and `puls`, no `otvet`
  EXPECT_EQ(panel.form.AdvGlassButton6.Hint, u"");
}

TEST(ExpertAnswers, ShowBrieflyOnThePressedButtonAndStayInItsHint) {
  struct Case {
    const char* name;
    std::u16string otvet;  // written 300 ms after the press; empty: none
    std::uint32_t answeredAfterMs;
    PressSign sign;
    std::u16string hint;
  };
  const Case cases[] = {
      {"ok", u"ok!buy 0.3 #101!8", 300, PressSign::Ok, u"ok!buy 0.3 #101"},
      {"the earlier words, numbered anew", u"ok!an earlier answer!8", 300, PressSign::Ok, u"ok!an earlier answer"},
      {"err", u"err!not enough money!8", 300, PressSign::Err, u"err!not enough money"},
      {"neither", u"what?!x!8", 300, PressSign::Err, u"what?!x"},
      {"none within the lifetime", u"", 5000, PressSign::NoAnswer, u"Нет ответа эксперта за 5 с"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelWithExpert panel(u"99990!ok");
    panel.fake.store.values[{u"777", u"otvet"}] = u"ok!an earlier answer!7";
    panel.AliveLater(50);
    panel.form.Edit9.SetText(u"5");
    const toolkit::GlassColors design = panel.form.AdvGlassButton7.Colors();
    const toolkit::GlassColors other = panel.form.AdvGlassButton6.Colors();
    panel.form.AdvGlassButton7.Click();
    panel.Take();

    panel.AliveLater(c.answeredAfterMs - 50);
    EXPECT_EQ(panel.form.AdvGlassButton7.Colors(), design) << "too early";
    if (!c.otvet.empty()) panel.fake.store.values[{u"777", u"otvet"}] = c.otvet;
    panel.AliveLater(50);
    EXPECT_EQ(panel.form.AdvGlassButton7.Colors(), ui::SignColors(design, c.sign));
    EXPECT_EQ(panel.form.AdvGlassButton7.Hint, c.hint);
    EXPECT_TRUE(panel.form.AdvGlassButton7.HintShown());
    EXPECT_EQ(panel.form.AdvGlassButton6.Colors(), other);

    panel.AliveLater(ui::kAnswerShownMs);
    EXPECT_EQ(panel.form.AdvGlassButton7.Colors(), design);
    EXPECT_EQ(panel.form.AdvGlassButton7.Hint, c.hint);
  }
}

TEST(ExpertAnswers, AnOrdersMenuAnswerShowsOnTheCloseButtonWhoseMenuItWas) {
  PanelWithExpert panel(u"99990!ok");
  panel.form.PopupMenu2.PopupComponent = &panel.form.AdvGlassButton5;  // as the window does
  panel.form.PopupMenu2.Popup();
  panel.form.PopupMenu2.Item(0).Click();
  panel.Take();
  panel.fake.store.values[{u"777", u"otvet"}] = u"ok!closed #55!1";
  panel.Later(50);
  EXPECT_EQ(panel.form.AdvGlassButton5.Hint, u"ok!closed #55");
  EXPECT_EQ(panel.form.AdvGlassButton10.Hint, u"");
}

TEST(ExpertAnswers, EachButtonShowsTheAnswerToItsOwnPress) {
  PanelWithExpert panel(u"99990!ok");
  const toolkit::GlassColors buy = panel.form.AdvGlassButton7.Colors(), sell = panel.form.AdvGlassButton2.Colors();
  panel.form.AdvGlassButton7.Click();
  panel.form.AdvGlassButton2.Click();  // held behind the first
  panel.Take();
  panel.AliveLater(50);
  panel.Take();
  panel.fake.store.values[{u"777", u"otvet"}] = u"ok!bought!1";
  panel.AliveLater(50);
  EXPECT_EQ(panel.form.AdvGlassButton7.Colors(), ui::SignColors(buy, PressSign::Ok));
  EXPECT_EQ(panel.form.AdvGlassButton7.Hint, u"ok!bought");
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), sell);
  EXPECT_EQ(panel.form.AdvGlassButton2.Hint, u"");
  panel.fake.store.values[{u"777", u"otvet"}] = u"err!no money!2";
  panel.AliveLater(50);
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), ui::SignColors(sell, PressSign::Err));
  EXPECT_EQ(panel.form.AdvGlassButton2.Hint, u"err!no money");
  EXPECT_EQ(panel.form.AdvGlassButton7.Hint, u"ok!bought");
}

TEST(ExpertAnswers, AnAnswerNoPressCanBeToldFromShowsOnNone) {
  const std::u16string missed = u"Ответ эксперта пропущен: проверьте терминал";
  const std::u16string cantTell = u"Ответ эксперта не отнести к этому нажатию: проверьте терминал";
  struct Case {
    const char* name;
    std::function<void(PanelWithExpert&)> between;  // after both presses went, before the answer
    std::u16string otvet;
    std::u16string buyHint, sellHint;
  };
  const auto nothing = [](PanelWithExpert&) {};
  const Case cases[] = {
      {"the first answer missed between two reads", nothing, u"ok!sold!7", missed, u"ok!sold"},
      {"an expert that started again", nothing, u"err!discarded a command!1", cantTell, cantTell},
      {"an expert without numbers", nothing, u"ok!sold", cantTell, cantTell},
      {"another terminal in between",
       [](PanelWithExpert& panel) {
         panel.form.TerminalKey = u"888";
         panel.fake.store.values[{u"888", u"puls"}] = panel.fake.store.values[{u"777", u"puls"}];
         panel.Later(50);
         panel.form.TerminalKey = u"777";
       },
       u"ok!bought!6", cantTell, cantTell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelWithExpert panel(u"99990!ok");
    panel.fake.store.values[{u"777", u"otvet"}] = u"ok!before!5";
    panel.AliveLater(50);
    const toolkit::GlassColors buy = panel.form.AdvGlassButton7.Colors();
    panel.form.AdvGlassButton7.Click();
    panel.Take();
    panel.AliveLater(50);
    panel.form.AdvGlassButton2.Click();
    panel.Take();
    c.between(panel);
    panel.fake.store.values[{u"777", u"otvet"}] = c.otvet;
    panel.AliveLater(50);
    EXPECT_EQ(panel.form.AdvGlassButton7.Colors(), buy);
    EXPECT_EQ(panel.form.AdvGlassButton7.Hint, c.buyHint);
    EXPECT_EQ(panel.form.AdvGlassButton2.Hint, c.sellHint);
  }
}

TEST(ExpertPresses, APressBehindAnUntakenCommandIsHeldShownAndWrittenOnceItIsTaken) {
  PanelWithExpert panel(u"99990!ok");
  const toolkit::GlassColors sell = panel.form.AdvGlassButton2.Colors();
  panel.form.AdvGlassButton7.Click();
  const std::u16string first = panel.Prikaz();
  panel.form.AdvGlassButton2.Click();
  EXPECT_EQ(panel.Prikaz(), first);
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), ui::SignColors(sell, PressSign::Waiting));
  EXPECT_EQ(panel.form.AdvGlassButton2.Hint, u"Нажатие ждёт: эксперт ещё не взял прежний приказ");

  panel.AliveLater(200);
  EXPECT_EQ(panel.Prikaz(), first);
  panel.Take();
  panel.AliveLater(50);
  const std::u16string second = panel.Prikaz();
  EXPECT_EQ(second.substr(0, 2), u"s!");
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), sell);  // written, not yet overdue

  // Not taken within 250 ms: waiting, said at once.
  panel.AliveLater(200);
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), sell);
  panel.AliveLater(50);
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), ui::SignColors(sell, PressSign::Waiting));
  EXPECT_EQ(panel.form.AdvGlassButton2.Hint, u"Эксперт ещё не взял приказ");
  panel.Take();
  panel.AliveLater(50);
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), sell);
  panel.AliveLater(50);
  EXPECT_FALSE(panel.fake.store.Has(u"777", u"prikaz"));  // never written twice
}

// A press between the expert's taking and the next status tick goes at once;
// one behind a command still untaken is held, also when an earlier one is.
TEST(ExpertPresses, APressLooksWhetherTheLastCommandWasTakenSinceTheTick) {
  PanelWithExpert panel(u"99990!ok");
  const toolkit::GlassColors sell = panel.form.AdvGlassButton2.Colors();
  panel.form.AdvGlassButton7.Click();
  panel.Take();
  panel.form.AdvGlassButton2.Click();
  EXPECT_EQ(panel.Prikaz().substr(0, 2), u"s!");
  EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), sell);

  // Untaken: held; then taken, and the next press finds the held one first.
  panel.form.AdvGlassButton8.Click();
  EXPECT_EQ(panel.Prikaz().substr(0, 2), u"s!");
  panel.Take();
  panel.form.AdvGlassButton3.Click();
  EXPECT_EQ(panel.Prikaz().substr(0, 2), u"b!") << "the held press goes first";
  panel.Take();
  panel.AliveLater(50);
  EXPECT_EQ(panel.Prikaz().substr(0, 2), u"s!") << "then the last press";
  panel.Take();
  panel.AliveLater(50);
  EXPECT_EQ(panel.Prikaz(), u"") << "each written once";
}

TEST(ExpertPresses, AHeldPressIsNotSentWhenItsLifetimePassesOrTheExpertStops) {
  struct Case {
    const char* name;
    std::function<void(PanelWithExpert&)> meanwhile;
    std::u16string hint;
  };
  const Case cases[] = {
      {"lifetime", [](PanelWithExpert& p) { p.AliveLater(1000); },
       u"Не отправлено: время жизни приказа прошло, пока эксперт не взял прежний приказ"},
      {"silent", [](PanelWithExpert& p) { p.Later(2100); }, u""},
      {"not ready",
       [](PanelWithExpert& p) {
         p.Beat(u"market closed");
         p.Later(50);
       },
       u""},
      {"heartbeat removed",
       [](PanelWithExpert& p) {
         p.fake.store.values.erase({u"777", u"puls"});
         p.Later(50);
       },
       u"Не отправлено: эксперт больше не подаёт признаков жизни"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelWithExpert panel(u"99990!ok");
    panel.form.Edit9.SetText(u"1");
    const toolkit::GlassColors sell = panel.form.AdvGlassButton2.Colors();
    panel.form.AdvGlassButton7.Click();
    panel.form.AdvGlassButton2.Click();
    c.meanwhile(panel);
    EXPECT_EQ(panel.form.AdvGlassButton2.Colors(), ui::SignColors(sell, PressSign::NotSent));
    // While the expert can't take presses, the hint says that instead.
    if (!c.hint.empty()) EXPECT_EQ(panel.form.AdvGlassButton2.Hint, c.hint);
    panel.Take();
    panel.AliveLater(50);
    panel.AliveLater(50);
    EXPECT_FALSE(panel.fake.store.Has(u"777", u"prikaz"));
  }
}

TEST(ExpertAnswers, SignColoursTellOkFromErrFromNoneAndFromEveryDesignFace) {
  PanelWithExpert panel(u"");
  for (auto* button : panel.OrderButtons()) {
    const toolkit::GlassColors design = button->Colors();
    std::vector<toolkit::Color> faces{design.face};
    for (const PressSign sign : {PressSign::Blocked, PressSign::Ok, PressSign::Err, PressSign::NoAnswer})
      faces.push_back(ui::SignColors(design, sign).face);
    for (std::size_t i = 0; i < faces.size(); ++i)
      for (std::size_t j = i + 1; j < faces.size(); ++j) EXPECT_NE(faces[i], faces[j]) << i << " " << j;
  }
}

}  // namespace
