// Whether the expert is alive and took the press: the heartbeat read with the
// status, the gate of every command, and the answer shown where the press was.
#include <algorithm>

#include "ui/form1.h"

using ui::PressSign;

namespace {

constexpr std::u16string_view kHeldHint = u"Нажатие ждёт: эксперт ещё не взял прежний приказ";
constexpr std::u16string_view kUntakenHint = u"Эксперт ещё не взял приказ";

}  // namespace

void TForm1::KeepOrderButtonSigns() {
  for (toolkit::GlassButton* button :
       {&AdvGlassButton6, &AdvGlassButton7, &AdvGlassButton8, &AdvGlassButton9, &AdvGlassButton10, &AdvGlassButton1,
        &AdvGlassButton2, &AdvGlassButton3, &AdvGlassButton4, &AdvGlassButton5}) {
    orderSigns_.push_back({button, button->Colors(), {}, PressSign::None, 0});
    // The panel switches hints off; these buttons have one only while there
    // is something to say.
    button->ShowHint = true;
  }
}

void TForm1::BindPress(toolkit::GlassButton& button, void (TForm1::*handler)()) {
  button.OnClick = [this, &button, handler] {
    pressedButton_ = &button;
    (this->*handler)();
    pressedButton_ = nullptr;
  };
}

exchange::Heartbeat TForm1::HeartbeatNow() {
  // A key taken since the last status tick has a heartbeat of its own.
  if (pulsKey_ != TerminalKey) {
    puls_ = ReadIniReg(TerminalKey, u"puls");
    pulsKey_ = TerminalKey;
  }
  return exchange::HeartbeatOf(puls_, platform_.clock.TickCount());
}

void TForm1::WriteCommand(std::u16string_view command, const exchange::Heartbeat& heartbeat,
                          const toolkit::Control* place) {
  PressesFor(TerminalKey);
  if (heartbeat.state != exchange::ExpertState::Ready) {
    // Without a heartbeat the command goes at once, as it always did; the
    // expert may answer it, so the count of answers is lost.
    presses_.DropHeld(u"Не отправлено: эксперт больше не подаёт признаков жизни");
    presses_.WrittenBlind();
    WriteIniReg(TerminalKey, u"prikaz", command);
    return;
  }
  const auto signs = std::find_if(orderSigns_.begin(), orderSigns_.end(),
                                  [place](const OrderButtonSigns& s) { return s.button == place; });
  const int index = signs == orderSigns_.end() ? -1 : static_cast<int>(signs - orderSigns_.begin());
  if (index >= 0) {
    signs->answer.clear();
    signs->outcome = PressSign::None;
  }
  const std::uint32_t now = platform_.clock.TickCount();
  // The status tick keeps the count; only a panel that has not read it yet
  // reads the last answer before its first command goes.
  if (!presses_.Counting()) presses_.Answer(ReadIniReg(TerminalKey, u"otvet"));
  // The expert may have taken the last command since the status tick: a look
  // now lets the press go at once instead of at the next tick. A press with
  // nothing outstanding reads nothing.
  if (presses_.AwaitsTaking())
    if (auto held = presses_.Prikaz(ReadIniReg(TerminalKey, u"prikaz"), now))
      WriteIniReg(TerminalKey, u"prikaz", *held);
  if (presses_.Press(index, std::u16string(command), now, ui::LifetimeMs(Edit9.Text()))) {
    WriteIniReg(TerminalKey, u"prikaz", command);
    return;
  }
  // Held, or not sent: the button says so at once.
  TakeOutcomes(now);
  ShowOrderSigns(heartbeat, now);
}

void TForm1::PressesFor(const std::u16string& key) {
  if (pressesKey_ == key) return;
  presses_.DropHeld(u"Не отправлено: панель перешла к другому терминалу");
  presses_.Forget();
  pressesKey_ = key;
}

void TForm1::TakeOutcomes(std::uint32_t now) {
  for (exchange::PressOutcome& outcome : presses_.Outcomes()) {
    if (outcome.place < 0 || static_cast<std::size_t>(outcome.place) >= orderSigns_.size()) continue;
    OrderButtonSigns& signs = orderSigns_[static_cast<std::size_t>(outcome.place)];
    signs.answer = std::move(outcome.hint);
    switch (outcome.kind) {
      case exchange::PressOutcomeKind::Ok:
        signs.outcome = PressSign::Ok;
        break;
      case exchange::PressOutcomeKind::Err:
        signs.outcome = PressSign::Err;
        break;
      case exchange::PressOutcomeKind::NoAnswer:
        signs.outcome = PressSign::NoAnswer;
        break;
      case exchange::PressOutcomeKind::NotSent:
        signs.outcome = PressSign::NotSent;
        break;
      case exchange::PressOutcomeKind::Unmatched:
        signs.outcome = PressSign::None;  // no outcome rather than another press's
        break;
    }
    signs.outcomeSince = now;
  }
}

void TForm1::ShowExpertSigns() {
  puls_ = ReadIniReg(TerminalKey, u"puls");
  pulsKey_ = TerminalKey;
  const std::uint32_t now = platform_.clock.TickCount();
  const exchange::Heartbeat heartbeat = exchange::HeartbeatOf(puls_, now);

  PressesFor(TerminalKey);
  if (heartbeat.state == exchange::ExpertState::Ready) {
    presses_.Answer(ReadIniReg(TerminalKey, u"otvet"));
    presses_.Expire(now);
    if (auto command = presses_.Prikaz(ReadIniReg(TerminalKey, u"prikaz"), now))
      WriteIniReg(TerminalKey, u"prikaz", *command);
  } else {
    if (presses_.Holds())
      presses_.DropHeld(heartbeat.state == exchange::ExpertState::Silent ? u"Не отправлено: эксперт молчит"
                        : heartbeat.state == exchange::ExpertState::NotReady
                            ? u"Не отправлено: эксперт не готов торговать"
                            : u"Не отправлено: эксперт больше не подаёт признаков жизни");
    presses_.Expire(now);
  }
  TakeOutcomes(now);
  ShowOrderSigns(heartbeat, now);
}

void TForm1::ShowOrderSigns(const exchange::Heartbeat& heartbeat, std::uint32_t now) {
  const std::u16string blocked = exchange::BlockedHint(heartbeat);
  for (std::size_t i = 0; i < orderSigns_.size(); ++i) {
    OrderButtonSigns& signs = orderSigns_[i];
    if (signs.outcome != PressSign::None && now - signs.outcomeSince >= ui::kAnswerShownMs)
      signs.outcome = PressSign::None;
    const exchange::PressProgress progress = presses_.ProgressOf(static_cast<int>(i), now);
    const PressSign shown = signs.outcome != PressSign::None            ? signs.outcome
                            : progress != exchange::PressProgress::None ? PressSign::Waiting
                            : heartbeat.TakesPresses()                  ? PressSign::None
                                                                        : PressSign::Blocked;
    signs.button->SetColors(ui::SignColors(signs.design, shown));
    const std::u16string_view hint = !blocked.empty()                               ? blocked
                                     : progress == exchange::PressProgress::Held    ? kHeldHint
                                     : progress == exchange::PressProgress::Untaken ? kUntakenHint
                                                                                    : signs.answer;
    signs.button->SetHint(std::u16string(hint));
  }
}
