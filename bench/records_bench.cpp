// How long the engine takes to read a copy of a 2 MiB tab-separated table for
// the offer: what it reads as, and the proposal to keep it as records; and to
// answer for a copy far over the readers' limit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/tavilune_engine.h"
#include "core/records/delimited.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

// A names row, then people with their e-mail, phone and town, up to the size
// the readers still accept.
std::string large_table() {
  std::string text = "Name\tEmail\tPhone\tStreet\tTown\tNote\n";
  for (int row = 0;; ++row) {
    const std::string n = std::to_string(row);
    std::string line = "Person " + n + "\tperson" + n + "@example.org\t+33 6 12 " + n + "\t" + n +
                       " Main Street\tLyon\tcalled on Monday, \"urgent\"\n";
    if (text.size() + line.size() > records::kMaxTableBytes) break;
    text += line;
  }
  return text;
}

std::shared_ptr<TaviluneEngine> engine_with_text(const std::string& text) {
  auto engine = testing::enabled_engine();
  testing::observe_text(*engine, "table", text);
  return engine;
}

std::shared_ptr<TaviluneEngine> engine_with_table() {
  return engine_with_text(large_table());
}

// A 100 MiB list of lines: far over the readers' limit, so the answer must
// come from its length alone.
std::string text_over_limit() {
  const std::string line = "a line of a very long copied log, with words and 12345\n";
  std::string text;
  text.reserve(100u << 20);
  while (text.size() + line.size() <= (100u << 20)) text += line;
  return text;
}

void copy_reading(benchmark::State& state) {
  auto engine = engine_with_table();
  if (!std::holds_alternative<copy_reading::Records>(engine->copy_reading("table"))) {
    state.SkipWithError("the table reads as no records");
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine->copy_reading("table"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(records::kMaxTableBytes));
}
BENCHMARK(copy_reading)->Unit(benchmark::kMillisecond);

void records_proposal(benchmark::State& state) {
  auto engine = engine_with_table();
  if (!engine->records_proposal("table")) state.SkipWithError("the table reads as no records");
  for (auto _ : state) benchmark::DoNotOptimize(engine->records_proposal("table"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(records::kMaxTableBytes));
}
BENCHMARK(records_proposal)->Unit(benchmark::kMillisecond);

void BM_CopyReadingOverCap(benchmark::State& state) {
  auto engine = engine_with_text(text_over_limit());
  if (!std::holds_alternative<copy_reading::One>(engine->copy_reading("table"))) {
    state.SkipWithError("a text over the limit reads as more than one copy");
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine->copy_reading("table"));
}
BENCHMARK(BM_CopyReadingOverCap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::core
