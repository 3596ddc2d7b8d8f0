#pragma once
// The shipped expert compiled as C++: its source is included into a class
// over the MQL4 runtime, so that its globals are members and every chart's
// expert is an object of its own.

#include "sim/mql4/runtime.h"

namespace mql4 {

// An input of the expert is a global the user sets before it starts.
#define input

struct ExpertProgram : Runtime {
  using Runtime::Runtime;
#include "expert/orderpanel_expert.mq4"

  // The user switches the chart to another symbol or period: the terminal
  // runs Deinit and Init again on the program it keeps loaded, whose globals
  // keep their values (reference: Client Terminal Events; Global Variables:
  // initialized once, when the program is loaded).
  void ChangeChart(std::u16string symbol, int period) {
    OnDeinit(REASON_CHARTCHANGE);
    SetChart(std::move(symbol), period);
    OnInit();
  }
};

#undef input

}  // namespace mql4
