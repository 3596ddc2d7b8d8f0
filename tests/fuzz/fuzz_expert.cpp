// The shipped expert compiled as C++: line 0 is its terminal's title, every
// further line a command written where the expert takes them, with the timer
// and the market moving between them; the same lines then serve as the
// simulator's command line.
#include <vector>

#include "sim/options.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/expert_bench.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::Lines in(data, size);
  testing_support::ExpertBench bench(1, size);
  bench.terminal.SetTitle(bench.terminal.Ancestor(bench.expert().ChartGetInteger(0, mql4::CHART_WINDOW_HANDLE), 2),
                          in[0]);
  bench.StartAll();
  std::vector<std::u16string> arguments;
  for (std::size_t i = 1; i < in.size(); ++i) {
    bench.terminal.registry[bench.expert().g_key.text()][u"prikaz"] = in[i];
    bench.Run(100);
    bench.Tick(static_cast<std::int64_t>(i % 7) - 3);
    arguments.push_back(in[i]);
  }
  bench.expert().OnDeinit(0);
  sim::ParseOptions(arguments);
  return 0;
}
