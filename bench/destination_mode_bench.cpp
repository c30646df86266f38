// Destination Mode's own work on the main thread: planning 20 picked fields
// against 500 waiting copies of 1 MiB (within 1 ms: the copies' bytes are
// shared, never copied, their kinds known when they came in), the plan by
// order and the marks of a rectangle being drawn over 50 fields with 500
// copies waiting (within 1 ms a pointer move), one look of the window watch
// at a still window with 20 picked fields (within 0.5 ms), and, on a
// simulated form of 200 fields, the longest main-queue turn from the
// command to the plan line (within 250 ms, the key tap's hop), and of
// 2,000 fields (within 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/Features/testing/destination_mode_world.h"
#include "app/Interface/text_warmer.h"
#include "app/Services/testing/big_form.h"
#include "app/Services/testing/fill_world.h"
#include "bench/worlds/text_warm_up_ended.h"
#include "ui/text_warm_up.h"

namespace tavilune::app {
namespace {

struct BenchWorld : testing::DestinationModeWorld {
  BenchWorld(int fields, int copies, std::size_t bytes) {
    // Room for every copy: the Flow's largest limits.
    AppSettings settings = app->settingsStore().settings();
    settings.maxItems = AppSettings::maxItemsLimit;
    settings.maxMemoryMB = AppSettings::maxMemoryMBLimit;
    app->settingsStore().setSettings(settings);
    desktop.runUntilIdle();
    formInFront(fields);
    const std::string text(bytes, 'a');
    for (int i = 0; i < copies; ++i) copy(*app, text + std::to_string(i));
    desktop.runUntilIdle();
    model->handleShortcut();
    desktop.runUntilIdle();
  }
  static ui::Point onField(int n) { return {150, 100.0 + 30 * n + 12}; }
};

void BM_Replan500(benchmark::State& state) {
  // Just under 1 MiB each, so that all 500 fit the Flow's largest memory limit.
  BenchWorld w(20, 500, (1 << 20) - 64);
  for (int n = 1; n <= 20; ++n) w.overlay->onRelease(kit::RectangleDrag::Click{BenchWorld::onField(n)});
  for (auto _ : state) {
    // Each click takes the last field out or back in and plans again.
    w.overlay->onRelease(kit::RectangleDrag::Click{BenchWorld::onField(20)});
  }
  state.counters["planned"] = static_cast<double>(w.model->look().picked.size());
  state.counters["waiting"] = static_cast<double>(w.model->look().order.size());
}
BENCHMARK(BM_Replan500)->Unit(benchmark::kMicrosecond);

// Every pointer move plans the fields under the rectangle by order and
// draws their marks; the marks handed to the overlay are read each time.
void BM_DragPreview(benchmark::State& state) {
  BenchWorld w(50, 500, 64);
  double grow = 0;
  std::size_t marks = 0;
  for (auto _ : state) {
    grow = grow > 1400 ? 0 : grow + 30;
    w.overlay->onDrag(ui::Rect{100, 100, 300, 200 + grow}, ui::Point{400, 300 + grow});
    marks = w.overlay->shown ? w.overlay->shown->marks.size() : 0;
    benchmark::DoNotOptimize(marks);
  }
  state.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_DragPreview)->Unit(benchmark::kMicrosecond);

void BM_WatchTick(benchmark::State& state) {
  BenchWorld w(20, 20, 64);
  w.overlay->onRelease(kit::RectangleDrag::Rectangle{{0, 0, 1000, 1000}});
  for (auto _ : state) w.wait(DestinationModeModel::watchSeconds);
  state.counters["picked"] = static_cast<double>(w.model->look().picked.size());
}
BENCHMARK(BM_WatchTick)->Unit(benchmark::kMicrosecond);

// The application's own mode over a large form: the command, the read, Pick
// Every Field, up to the plan line. The time is the longest single
// main-queue turn on the way; "main_ms" is every main turn's time together.
// As after a launch a while ago, the launch's font warm-up has ended: the
// world's launch on virtual time does not begin it.
void commandToPlan(benchmark::State& state, const platform::sim::TextApps::Form& form) {
  double longestMs = 0;
  double mainMs = 0;
  bool warmed = false;
  for (auto _ : state) {
    state.PauseTiming();
    testing::FillWorld w(form);
    if (!std::exchange(warmed, true)) {
      ui::TextWarmUp::begin(TextWarmer::plan(TextWarmer::scalesIn(w.desktop.screens())));
      bench::letTheTextWarmUpFinish();
    }
    for (int i = 0; i < 30; ++i) w.copy("copy " + std::to_string(i));
    auto& mode = static_cast<DestinationModeModel&>(w.app->destinations());
    platform::Executor& executor = w.desktop.executor();
    std::chrono::nanoseconds longest{0};
    std::chrono::nanoseconds all{0};
    executor.timeMainTurns([&](std::chrono::nanoseconds took) {
      longest = std::max(longest, took);
      all += took;
    });
    state.ResumeTiming();
    executor.main().post([&] { mode.handleShortcut(); });
    w.runUntil([&] { return !mode.look().all.empty(); });
    executor.main().post([&] { mode.pickEveryField(); });
    w.runUntil([&] { return mode.look().plan.has_value(); });
    executor.timeMainTurns(nullptr);
    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(longest).count());
    mainMs = std::max(mainMs, std::chrono::duration<double, std::milli>(all).count());
    state.SetIterationTime(std::chrono::duration<double>(longest).count());
    benchmark::DoNotOptimize(mode.look().plan->to_fill);
    state.counters["fields"] = static_cast<double>(mode.look().all.size());
  }
  state.counters["longest_turn_ms"] = longestMs;
  state.counters["main_ms"] = mainMs;
}

// A window of 2,000 elements holding 200 fields.
void BM_CommandToPlan200(benchmark::State& state) {
  commandToPlan(state, testing::bigForm(testing::FillWorld::appName, 200, 2000));
}
BENCHMARK(BM_CommandToPlan200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 2,000 labelled fields one under the other: naming them all, within 1 ms.
void BM_CommandToPlan2000(benchmark::State& state) {
  std::vector<platform::sim::FormElement> elements;
  for (int i = 1; i <= 2000; ++i) {
    const double top = 10.0 + i * 30.0;
    const std::string label = "Label " + std::to_string(i);
    elements.push_back(platform::sim::FormElement::staticText(label, {10, top, 130, 24}));
    platform::sim::FormElement field =
        platform::sim::FormElement::textField("Field " + std::to_string(i), {150, top, 200, 24});
    field.labelledBy = label;
    elements.push_back(std::move(field));
  }
  platform::sim::TextApps::Form form = testing::FillWorld::form(std::move(elements));
  form.windows.front().frame.height = 80.0 + 2000 * 30.0;
  commandToPlan(state, form);
}
BENCHMARK(BM_CommandToPlan2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace tavilune::app
