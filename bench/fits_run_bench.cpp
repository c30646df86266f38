// Paste What Fits from its command to the paste's delivery, on the main
// thread, with the field readings left out (a still field stands in for the
// reader) and the delivery only noting when it was asked.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/paste_what_fits.h"
#include "app/Features/testing/flow_controller_world.h"
#include "bench/thread_time.h"
#include "ui/pango_text_measurer.h"

namespace fits_run_bench {
namespace {

using namespace tavilune;
using Clock = std::chrono::steady_clock;

app::FlowModel::Reading readingOf(const std::string& text) {
  return {{"public.utf8-plain-text", std::vector<uint8_t>(text.begin(), text.end())}};
}

// The focused field as every reading finds it.
class StillField final : public app::FocusedFieldReading {
 public:
  std::optional<app::FocusedField> focusedField() override {
    return app::FocusedField{.nature = kit::FormField::Nature::Text,
                             .fingerprint = kit::DestinationFieldFingerprint(
                                 {.role = std::string("AXTextField"), .label = std::string("E-mail")}),
                             .frame = ui::Rect{20, 20, 200, 22},
                             .bundleID = "com.example.mail"};
  }
};

// Notes when the paste was handed over and sends nothing.
class NotedDelivery final : public app::PasteDelivering {
 public:
  using PasteDelivering::deliver;
  void deliver(std::string, std::function<bool()>, std::function<Payload()>, std::function<app::PasteForm()>,
               app::PasteboardWriter::Settle, std::function<void()>, std::function<void(Outcome)> done) override {
    at = Clock::now();
    ++calls;
    done(Outcome::notSent(kit::PasteTransaction::Stage::post));
  }
  Clock::time_point at{};
  int64_t calls = 0;
};

// The Flow controller's world with a Paste What Fits of its own over the
// still field and the noted delivery.
struct FitsRunWorld {
  explicit FitsRunWorld(std::optional<app::AppSettings> settings = std::nullopt) : world(std::move(settings)) {
    world.flow->setFlowMode(true);
    world.desktop.runUntilIdle();
  }
  void copy(const std::string& text) { world.store->observeCopy(readingOf(text), false, {}); }
  // One run: the seconds from the command to the delivery; the thread's CPU time is added to `cpuNs`.
  double run(benchmark::State& state, double& cpuNs) {
    const Clock::time_point start = Clock::now();
    const double cpu = bench::threadCpuNanoseconds();
    platform::spawn(world.desktop.executor(), fits.run("key"));
    world.desktop.runUntilIdle();
    cpuNs += bench::threadCpuNanoseconds() - cpu;
    if (delivery.at < start) {
      std::string said;
      for (const std::string& kind : world.kinds()) {
        if (kind.starts_with("fits.")) said += " " + kind;
      }
      for (const auto& event : world.events("fits.refused")) said += " " + event.fields.at("reason");
      state.SkipWithError(("the run did not reach the delivery:" + said).c_str());
    }
    world.bar.calls.clear();
    return std::chrono::duration<double>(delivery.at - start).count();
  }

  app::testing::FlowControllerWorld world;
  NotedDelivery delivery;
  StillField field;
  ui::PangoTextMeasurer measurer;
  app::FlowServices& own = world.app->flowServices();
  app::FlowServices services{.store = own.store,
                             .monitor = own.monitor,
                             .settingsStore = own.settingsStore,
                             .delivery = delivery,
                             .writer = own.writer,
                             .session = own.session,
                             .thumbnails = own.thumbnails,
                             .environment = own.environment,
                             .destinations = own.destinations,
                             .feedback = own.feedback,
                             .bar = own.bar,
                             .probe = own.probe,
                             .executor = own.executor,
                             .workspace = own.workspace,
                             .application = own.application,
                             .journal = own.journal};
  app::WorkSlot slot{world.bar};
  app::PasteWhatFits fits{{.services = services,
                           .flow = *world.flow,
                           .focus = field,
                           .bar = &world.bar,
                           .slot = slot,
                           .measurer = measurer,
                           .isInFront = [](const platform::RunningApplication&) { return true; }}};
};

// 500 waiting copies, 499 of 1 KiB and the one e-mail address that fits: from the
// command to the delivery of the first run in a new world, within 2 ms of
// main-thread work. The world is made with the timing paused; `textsRead`
// counts the copies' texts the first run took from the engine, `later_us` times a
// second run in the same world.
void BM_WhatFits500(benchmark::State& state) {
  double cpuNs = 0;
  double laterNs = 0;
  int64_t textsRead = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<FitsRunWorld>();
    // The Flow holds 500 copies at most.
    for (int64_t i = 0; i < 499; ++i) {
      std::string text = "copy number " + std::to_string(i) + " with a few words";
      text.resize(1024, ' ');
      w->copy(text + std::to_string(i));
    }
    w->copy("ada@example.com");
    if (w->world.store->statusView().pending != 500) state.SkipWithError("the Flow did not take 500 copies");
    // What the copies gave the main queue is done before the command.
    w->world.desktop.runUntilIdle();
    state.ResumeTiming();
    state.SetIterationTime(w->run(state, cpuNs));
    state.PauseTiming();
    textsRead += w->fits.textsRead();
    double laterCpuNs = 0;
    laterNs += w->run(state, laterCpuNs) * 1e9;
    w.reset();
    state.ResumeTiming();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["cpu_us"] = cpuNs / runs / 1000;
  state.counters["later_us"] = laterNs / runs / 1000;
  state.counters["textsRead"] = static_cast<double>(textsRead) / runs;
}
BENCHMARK(BM_WhatFits500)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// One copy of 100 MiB beside the e-mail address: the first run reads it,
// every later one reads nothing. `firstRun_ms` is that first run's main-queue
// step; `textsRead` counts readings over all runs.
void BM_WhatFits100MiB(benchmark::State& state) {
  app::AppSettings roomy;
  roomy.maxMemoryMB = 300;
  FitsRunWorld w(roomy);
  std::string large(std::size_t{100} << 20, 'x');
  for (std::size_t at = 80; at < large.size(); at += 81) large[at] = ' ';
  w.copy(large);
  large.clear();
  large.shrink_to_fit();
  w.copy("ada@example.com");
  if (w.world.store->statusView().pending != 2) {
    state.SkipWithError(("the Flow holds " + std::to_string(w.world.store->statusView().pending) + " copies").c_str());
  }
  double cpuNs = 0;
  const Clock::time_point start = Clock::now();
  platform::spawn(w.world.desktop.executor(), w.fits.run("key"));
  w.world.desktop.runUntilIdle();
  const double firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  for (auto _ : state) state.SetIterationTime(w.run(state, cpuNs));
  state.counters["firstRun_ms"] = firstMs;
  state.counters["textsRead"] = static_cast<double>(w.fits.textsRead());
}
BENCHMARK(BM_WhatFits100MiB)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fits_run_bench
