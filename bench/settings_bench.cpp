// The shortcut recorder's reading of one key press, as it runs for every key
// while a shortcut is recorded: a letter with Option and Command that becomes
// a chord named by what the key types (a Latin letter, and one of another
// script that takes full case mapping), a key with a fixed name, and a plain
// letter that only beeps.
#include <benchmark/benchmark.h>

#include "paper/Model/chord.h"
#include "paper/Model/recorder_key.h"

namespace {

using tavilune::paper::Chord;

void BM_ChordRecorded(benchmark::State& state) {
  const Chord::Modifiers optionCommand = Chord::Modifiers::option | Chord::Modifiers::command;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Chord::recorded(40, optionCommand, "k"));
    benchmark::DoNotOptimize(Chord::recorded(40, optionCommand, "ж"));
    benchmark::DoNotOptimize(Chord::recorded(76, Chord::Modifiers::command, "\x03"));
    benchmark::DoNotOptimize(Chord::recorded(0, Chord::Modifiers{}, "a"));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ChordRecorded)->Unit(benchmark::kNanosecond);

}  // namespace
