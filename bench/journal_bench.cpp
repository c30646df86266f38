// Cost of one journal record as the key-tap thread pays it, with several
// threads recording into the shared ring at once.
#include <benchmark/benchmark.h>

#include "kit/Diagnostics/journal.h"

namespace {

tavilune::kit::Journal& benchJournal() {
  static tavilune::kit::Journal journal(4000);
  return journal;
}

void BM_JournalRecord(benchmark::State& state) {
  auto& journal = benchJournal();
  int64_t i = 0;
  for (auto _ : state) {
    journal.record("tap.decision",
                   {{"decision", "forward"}, {"keyCode", 9}, {"held", i++ % 3 == 0}});
  }
}
BENCHMARK(BM_JournalRecord)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
