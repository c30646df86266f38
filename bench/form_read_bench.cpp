// Reading a window of 2,000 elements holding 200 fields (linked labels, a web
// area, a toolbar): with the simulation answering at once the time is the
// reader's own work, meant to stay within 20 ms. At 1 ms a message the walk
// takes seconds on its queue, and a key's hop to the main thread meanwhile
// must be answered within 250 ms (the counter "hopMs", in virtual time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/Services/live_form_reader.h"
#include "app/Services/testing/big_form.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using Fields = std::optional<std::vector<kit::FormField>>;

platform::Task<> collect(kit::FormReading& reader, kit::FormWindow window,
                         std::optional<Fields>* out) {
  platform::Task<Fields> reading = reader.fields(std::move(window));
  *out = co_await std::move(reading);
}

struct ReadWorld {
  platform::sim::Desktop desktop;
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  LiveFormReader reader{{.accessibility = desktop.accessibility(),
                         .workspace = desktop.workspace(),
                         .clock = desktop.clock(),
                         .executor = desktop.executor(),
                         .keyBudget = budget}};
  std::optional<kit::FormWindow> window;
  ReadWorld() {
    desktop.system().setAccessibility(true);
    desktop.textApps().launch(testing::bigForm("Browser", 200, 2000));
    desktop.runUntilIdle();
    window = reader.frontWindow();
  }
};

void BM_ReadForm200(benchmark::State& state) {
  ReadWorld w;
  std::size_t found = 0;
  for (auto _ : state) {
    std::optional<Fields> out;
    platform::spawn(w.desktop.executor(), collect(w.reader, *w.window, &out));
    w.desktop.runUntilIdle();
    found = out && *out ? (*out)->size() : 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["fields"] = static_cast<double>(found);
  state.counters["elements"] = w.reader.lastRead().elements;
}
BENCHMARK(BM_ReadForm200)->Unit(benchmark::kMillisecond);

void BM_ReadForm200KeyHop(benchmark::State& state) {
  double hopMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ReadWorld w;
    w.desktop.accessibility().setDelay(w.window->processID, 1ms);
    auto& executor = w.desktop.executor();
    executor.giveOwnThread(executor.serialQueue(std::string(LiveFormReader::readQueue)));
    state.ResumeTiming();
    std::optional<Fields> out;
    platform::spawn(executor, collect(w.reader, *w.window, &out));
    w.desktop.advance(500ms);
    const auto asked = w.desktop.clock().uptime();
    std::optional<platform::Nanoseconds> answered;
    executor.main().post([&] { answered = w.desktop.clock().uptime(); });
    while (!answered) w.desktop.advance(1ms);
    hopMs = std::chrono::duration<double, std::milli>(*answered - asked).count();
    w.desktop.advance(3s);
    benchmark::DoNotOptimize(out);
  }
  state.counters["hopMs"] = hopMs;
}
BENCHMARK(BM_ReadForm200KeyHop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tavilune::app
