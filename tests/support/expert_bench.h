#pragma once
// The shipped expert on the charts of a terminal with a simulated broker,
// driven the way the terminal drives it: timer events at its interval, ticks
// when the price moves, with a clock the test moves.

#include <memory>
#include <string>
#include <vector>

#include "exchange/heartbeat.h"
#include "sim/broker.h"
#include "sim/expert_program.h"
#include "tests/support/fake_terminal.h"

namespace testing_support {

class ExpertBench {
 public:
  static constexpr char16_t kKey[] = u"12345";

  // `charts` charts in the terminal's workspace, the first on top.
  explicit ExpertBench(int charts = 1, std::uint64_t seed = 1) : broker(seed) {
    main_ = terminal.AddWindow(0, u"12345: Demo-Server - EURUSD,H1");
    int workspace = 0;
    for (int i = 0; i < 7; ++i) workspace = terminal.AddWindow(main_);
    for (int i = 0; i < charts; ++i) {
      frames_.push_back(terminal.AddWindow(workspace));
      const int chart = terminal.AddWindow(frames_.back());
      programs.push_back(std::make_unique<mql4::ExpertProgram>(terminal, broker, chart));
    }
    terminal.Raise(frames_.front());
  }

  sim::Broker broker;
  FakeTerminal terminal;
  std::vector<std::unique_ptr<mql4::ExpertProgram>> programs;

  mql4::ExpertProgram& expert(int chart = 0) { return *programs[chart]; }
  void StartAll() {
    for (auto& program : programs) program->OnInit();
  }
  void BringToTop(int chart) { terminal.Raise(frames_[chart]); }

  // Moves the clock by `ms`, with every expert's timer events on the way. An
  // event that ran long (a trade call's round trip) delays the next one, which
  // then comes at once: the terminal queues one timer event at most.
  void Run(unsigned ms) {
    const unsigned end = terminal.now + ms;
    due_.resize(programs.size(), 0);
    while (static_cast<int>(end - terminal.now) > 0) {
      terminal.now += kStepMs;
      for (std::size_t i = 0; i < programs.size(); ++i) {
        const unsigned period = programs[i]->TimerMilliseconds();
        if (!period) continue;
        if (!due_[i]) due_[i] = terminal.now - terminal.now % period + period;
        if (static_cast<int>(terminal.now - due_[i]) < 0) continue;
        due_[i] += period;
        programs[i]->OnTimer();
        if (static_cast<int>(terminal.now - due_[i]) > 0) due_[i] = terminal.now;
      }
    }
  }
  // A tick: the price moves by `points`, and every expert hears of it.
  void Tick(std::int64_t points) {
    broker.Shift(points);
    for (auto& program : programs) {
      program->RefreshRates();
      program->OnTick();
    }
  }

  std::u16string Read(const std::u16string& name) const { return terminal.Value(kKey, name); }
  void Write(const std::u16string& name, const std::u16string& value) { terminal.registry[kKey][name] = value; }
  // Writes the command as the panel does and gives the expert `ms` for it.
  std::u16string Send(const std::u16string& command, unsigned ms = 100) {
    Write(u"otvet", u"");
    Write(u"prikaz", command);
    Run(ms);
    return Answer();
  }
  // The expert's last answer, without its number.
  std::u16string Answer() const { return std::u16string(exchange::AnswerWords(Read(u"otvet"))); }
  const std::vector<sim::Order>& Orders() const { return broker.book().Orders(); }

 private:
  static constexpr unsigned kStepMs = 5;
  int main_ = 0;
  std::vector<int> frames_;
  std::vector<unsigned> due_;  // each expert's next timer event
};

}  // namespace testing_support
