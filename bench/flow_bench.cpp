// The Flow store re-reading a full Flow, and one copy through the Flow
// controller: observed, the store refreshed, the bar updated, the proposal asked.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Features/fits_waiting.h"
#include "app/Features/testing/flow_controller_world.h"
#include "bench/thread_time.h"

namespace {

using namespace tavilune;

app::FlowModel::Reading textReading(const std::string& text) {
  return {{"public.utf8-plain-text", std::vector<uint8_t>(text.begin(), text.end())}};
}

std::string copyText(int64_t i) { return "copy number " + std::to_string(i) + " with a few words"; }

void BM_StoreRefresh500(benchmark::State& state) {
  app::testing::FlowControllerWorld world;
  world.flow->setFlowMode(true);
  world.desktop.runUntilIdle();
  for (int64_t i = 0; i < 500; ++i) world.store->observeCopy(textReading(copyText(i)), false, {});
  if (world.store->statusView().pending != 500) state.SkipWithError("the Flow did not take 500 copies");
  for (auto _ : state) {
    world.store->refresh();
    benchmark::DoNotOptimize(world.store->views().data());
  }
}
BENCHMARK(BM_StoreRefresh500)->Unit(benchmark::kMicrosecond);

// Paste What Fits' main-thread work in a run after the first, field readings
// and the delivery left out: the waiting copies of a Flow of 500 copies of
// 1 KiB with their kept readings, and the core's question over them. The
// goal is within 2 ms.
void BM_WhatFits500Run(benchmark::State& state) {
  app::testing::FlowControllerWorld world;
  world.flow->setFlowMode(true);
  world.desktop.runUntilIdle();
  for (int64_t i = 0; i < 500; ++i) {
    std::string text = copyText(i);
    text.resize(1024, ' ');
    text += std::to_string(i);
    world.store->observeCopy(textReading(text), false, {});
  }
  if (world.store->statusView().pending != 500) state.SkipWithError("the Flow did not take 500 copies");
  app::FitsWaiting waiting(*world.store, nullptr);
  waiting.take();
  const core::FieldSign sign{.label = "E-mail"};
  for (auto _ : state) {
    const std::vector<app::FitsWaiting::Waiting> copies = waiting.take();
    std::vector<core::ReadFitCopy> asked;
    asked.reserve(copies.size());
    for (const app::FitsWaiting::Waiting& copy : copies) asked.push_back(copy.copy);
    benchmark::DoNotOptimize(core::what_fits(asked, sign));
  }
  state.counters["textsRead"] = static_cast<double>(waiting.textsRead());
}
BENCHMARK(BM_WhatFits500Run)->Unit(benchmark::kMicrosecond);

// A Flow of `range(0)` copies takes one more; the new copy is removed again
// beside the timing (by hand: wall as the iteration's time, CPU as a
// counter), so every copy meets a Flow of the same size (499 is the largest
// that still takes one more without dropping its oldest). A removal keeps
// the list for its undo, which the next copy lets go of: with
// `after_removal` 0 a paste and Back, beside the timing too, let go of it
// first, so the copy meets a Flow with nothing to undo; with 1 the copy pays
// for dropping it.
void BM_HandleCopy(benchmark::State& state) {
  app::testing::FlowControllerWorld world;
  world.flow->setFlowMode(true);
  world.desktop.runUntilIdle();
  const int64_t size = state.range(0);
  const bool afterRemoval = state.range(1) == 1;
  for (int64_t i = 0; i < size; ++i) world.store->observeCopy(textReading(copyText(i)), false, {});
  // The same text at every size: how long the kind check takes depends on it.
  const auto reading = textReading("one more copy with a few words");
  int64_t change = 1000;
  double cpuNs = 0;
  for (auto _ : state) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = bench::threadCpuNanoseconds();
    world.flow->handleCopy(reading, false, std::nullopt, ++change);
    cpuNs += bench::threadCpuNanoseconds() - cpu;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    world.store->remove(world.store->views().back().id);
    if (!afterRemoval) {
      world.store->consumeNext();
      world.store->stepBack();
    }
    world.bar.calls.clear();
  }
  if (world.store->statusView().pending != static_cast<std::uint64_t>(size)) {
    state.SkipWithError("the Flow did not keep its size");
  }
  state.counters["cpu_us"] = cpuNs / static_cast<double>(state.iterations()) / 1000;
}
BENCHMARK(BM_HandleCopy)
    ->ArgNames({"copies", "after_removal"})
    ->ArgsProduct({{10, 100, 499}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
