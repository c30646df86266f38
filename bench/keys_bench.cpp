// The key path's speed with 500 copies waiting and a 1 MiB next copy: the
// gate's answer to an ordinary key, to a held paste chord and to the paste
// chord through its hop to the main thread, the paste chord's round trip
// through the main thread until its key-down goes on with the copy on the
// pasteboard, and the key-up that commits the paste.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/testing/paste_coordinator_harness.h"
#include "bench/allocation_count.h"

namespace {

using tavilune::app::testing::CoordinatorHarness;
using tavilune::platform::EventFlags::command;
using tavilune::platform::EventType;
using tavilune::platform::KeyEvent;
using Clock = std::chrono::steady_clock;


constexpr int waitingCopies = 500;
const std::string bigCopy(1 << 20, 'x');

void fill(CoordinatorHarness& h) {
  for (int i = 0; i < waitingCopies - 1; ++i) h.copy("copy " + std::to_string(i));
  h.store.setAsNext(h.copy(bigCopy));
}

tavilune::app::AppSettings removingSettings() {
  auto settings = CoordinatorHarness::roomySettings();
  settings.removeAfterPaste = true;
  return settings;
}

void percentiles(benchmark::State& state, std::vector<double> samples, const char* unit) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[static_cast<std::size_t>(q * (samples.size() - 1))]; };
  state.counters[std::string("p50_") + unit] = at(0.5);
  state.counters[std::string("p99_") + unit] = at(0.99);
}

// A live desktop whose main thread only drives its queues.
struct LiveRoundTrip {
  LiveRoundTrip()
      : root(std::filesystem::temp_directory_path() / "tavilune-keys-bench"),
        h(tavilune::platform::sim::Desktop::Mode::Live, removingSettings(), root) {
    fill(h);
    h.start();
    h.desktop.keyEvents().setPasteSource([] { return std::optional<std::string>{}; });
    h.desktop.keyEvents().setOnDelivered([this] {
      arrived.store(Clock::now().time_since_epoch().count());
      h.desktop.executor().main().post([] {});
    });
  }
  ~LiveRoundTrip() {
    h.coordinator->stop();
    std::filesystem::remove_all(root);
  }
  // Sends the event and drives the main thread until it reached the application.
  double send(bool down) {
    arrived = 0;
    const auto start = Clock::now();
    if (down) {
      h.desktop.keyEvents().keyDown(9, command);
    } else {
      h.desktop.keyEvents().keyUp(9, command);
    }
    h.desktop.run([this] { return arrived.load() != 0; });
    return std::chrono::duration<double, std::micro>(
               Clock::duration(arrived.load()) - start.time_since_epoch())
        .count();
  }

  std::filesystem::path root;
  CoordinatorHarness h;
  std::atomic<Clock::rep> arrived{0};
};

// The ordinary paste chord with nothing settling, on a live desktop: the
// gate, asked on the tap's thread, hops to the main thread, which prepares
// the paste and writes the pasteboard before the gate answers. The time is
// the gate's own (the tap's `heldUs`); the key-up commits the paste and the
// next copy is made beside the timing.
void gateThroughTheHop(benchmark::State& state) {
  LiveRoundTrip trip;
  std::vector<double> micros;
  for (auto _ : state) {
    trip.send(true);
    const auto keys = trip.h.events("tap.key");
    const double us = keys.empty() ? 0 : std::stod(keys.back().fields.at("heldUs"));
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
    trip.send(false);
    trip.h.forgetDispatch();
    trip.h.store.setAsNext(trip.h.copy(bigCopy));
  }
  if (trip.h.events("tap.key").size() != micros.size()) state.SkipWithError("a paste chord was not answered");
  percentiles(state, micros, "us");
  state.SetLabel("paste chord, through the hop");
}

// The tap thread's whole answer to one key: an ordinary key (0), which
// leaves early; the paste chord with the Flow on (1) while the last paste
// settles, which the gate decides and holds, the held chords given back
// (refused) between batches, beside the timing; and the ordinary paste chord
// (2), which goes through its hop to the main thread.
void BM_KeyGateDecide(benchmark::State& state) {
  if (state.range(0) == 2) {
    gateThroughTheHop(state);
    return;
  }
  const bool pasteChord = state.range(0) == 1;
  CoordinatorHarness h;
  fill(h);
  h.start();
  const KeyEvent key{.type = EventType::keyDown, .keyCode = pasteChord ? 9 : 0,
                     .flags = pasteChord ? command : 0, .autorepeat = false,
                     .sourceUserData = 0, .sourcePid = 0};
  // Below the held keys' capacity, so no batch overflows.
  const int batch = pasteChord ? 64 : 1000;
  std::vector<double> batchNs;
  std::size_t allocated = 0;
  for (auto _ : state) {
    if (pasteChord) h.app->settle().markDispatched();
    const auto start = Clock::now();
    const auto before = tavilune::bench::allocationsOnThisThread();
    for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(h.coordinator->gate(key));
    allocated += static_cast<std::size_t>(tavilune::bench::allocationsOnThisThread() - before);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.SetIterationTime(ns / 1e9);
    batchNs.push_back(ns / batch);
    if (pasteChord) {
      h.coordinator->stop();  // refuses the held chords
      h.coordinator->start();
      h.desktop.runUntilIdle();
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.counters["allocations_per_key"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations() * batch);
  percentiles(state, batchNs, "ns");
  h.coordinator->stop();
  state.SetLabel(pasteChord ? "paste chord, held" : "ordinary key");
}
BENCHMARK(BM_KeyGateDecide)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Giving the held chords back costs far more than deciding them: a fixed count.
BENCHMARK(BM_KeyGateDecide)->Arg(1)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyGateDecide)->Arg(2)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PasteKeyRoundTrip(benchmark::State& state) {
  LiveRoundTrip trip;
  std::vector<double> micros;
  for (auto _ : state) {
    const double us = trip.send(true);
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
    state.PauseTiming();
    trip.send(false);
    trip.h.forgetDispatch();
    trip.h.store.setAsNext(trip.h.copy(bigCopy));
    state.ResumeTiming();
  }
  if (trip.h.events("tap.paste").size() != micros.size()) state.SkipWithError("a paste was not forwarded");
  percentiles(state, micros, "us");
  // Where the time goes: held in the tap, and preparing the paste on the main thread.
  std::vector<double> held, prepared;
  for (auto& e : trip.h.events("tap.key")) held.push_back(std::stod(e.fields.at("heldUs")));
  for (auto& e : trip.h.events("tap.paste")) prepared.push_back(std::stod(e.fields.at("inTapUs")));
  std::sort(held.begin(), held.end());
  std::sort(prepared.begin(), prepared.end());
  if (!held.empty()) state.counters["heldInTap_p50_us"] = held[held.size() / 2];
  if (!prepared.empty()) state.counters["preparing_p50_us"] = prepared[prepared.size() / 2];
}
BENCHMARK(BM_PasteKeyRoundTrip)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_PasteKeyUpCommit(benchmark::State& state) {
  LiveRoundTrip trip;
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    trip.send(true);
    state.ResumeTiming();
    const double us = trip.send(false);
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
    state.PauseTiming();
    trip.h.forgetDispatch();
    trip.h.store.setAsNext(trip.h.copy(bigCopy));
    state.ResumeTiming();
  }
  if (trip.h.events("paste.commit").size() != micros.size()) state.SkipWithError("a paste was not committed");
  percentiles(state, micros, "us");
}
BENCHMARK(BM_PasteKeyUpCommit)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
