// Whether the expert is alive and took the press: the heartbeat read with the
// status, the gate of every command, and the answer shown where the press was.
#include <algorithm>

#include "ui/form1.h"

using ui::PressSign;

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
  const auto signs = std::find_if(orderSigns_.begin(), orderSigns_.end(),
                                  [place](const OrderButtonSigns& s) { return s.button == place; });
  // Only an expert with a heartbeat answers; with any other the press stays
  // as it always was.
  if (heartbeat.state == exchange::ExpertState::Ready && signs != orderSigns_.end()) {
    signs->answer.clear();
    signs->outcome = PressSign::None;
    // What `otvet` changes to from here on is the answer: read before the
    // command goes, so that no answer can come before what it is told from.
    answerWatch_.Start(static_cast<int>(signs - orderSigns_.begin()), TerminalKey, ReadIniReg(TerminalKey, u"otvet"),
                       platform_.clock.TickCount(), ui::LifetimeMs(Edit9.Text()));
  }
  WriteIniReg(TerminalKey, u"prikaz", command);
}

void TForm1::ShowExpertSigns() {
  puls_ = ReadIniReg(TerminalKey, u"puls");
  pulsKey_ = TerminalKey;
  const std::uint32_t now = platform_.clock.TickCount();
  const exchange::Heartbeat heartbeat = exchange::HeartbeatOf(puls_, now);

  if (answerWatch_.Waiting() && answerWatch_.Key() != TerminalKey) answerWatch_.Stop();  // another terminal's
  if (answerWatch_.Waiting()) {
    if (auto outcome = answerWatch_.Check(ReadIniReg(TerminalKey, u"otvet"), now)) {
      OrderButtonSigns& signs = orderSigns_[static_cast<std::size_t>(outcome->place)];
      signs.answer = std::move(outcome->hint);
      signs.outcome = outcome->sign;
      signs.outcomeSince = now;
    }
  }

  const std::u16string blocked = exchange::BlockedHint(heartbeat);
  for (OrderButtonSigns& signs : orderSigns_) {
    if (signs.outcome != PressSign::None && now - signs.outcomeSince >= ui::kAnswerShownMs)
      signs.outcome = PressSign::None;
    const PressSign shown = signs.outcome != PressSign::None ? signs.outcome
                            : heartbeat.TakesPresses()       ? PressSign::None
                                                             : PressSign::Blocked;
    signs.button->SetColors(ui::SignColors(signs.design, shown));
    signs.button->SetHint(blocked.empty() ? signs.answer : blocked);
  }
}
