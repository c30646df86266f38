// Destination Mode over a form of three fields whose "Email" field answers
// each accessibility message in 300 ms: the messages a field is sent to read
// the form, to fill it and to put it back on undo (the slow field's own, and
// the average over the three), and on virtual time how long the command
// takes to the fields read (meant: within 1.5 s) and the fill to its result
// (within 3 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Features/testing/destination_fill_world.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using Phase = DestinationModel::Phase;

struct SlowFieldWorld : testing::DestinationFillWorld {
  SlowFieldWorld() {
    app->environment().overrideKeyTapIsRunning([] { return true; });
    app->environment().refreshCapabilities();
    for (const char* text : {"Ada Lovelace", "ada@example.com", "London"}) copy(text);
    ax.setElementDelay(element("Email"), 300ms);
  }
  int slowMessages() const { return ax.messages(element("Email")); }
  int fieldMessages() const {
    int all = 0;
    for (const char* name : {"Name", "Email", "City"}) all += ax.messages(element(name));
    return all;
  }
  double ms() { return std::chrono::duration<double, std::milli>(desktop.clock().uptime()).count(); }
};

void BM_SlowFieldMessages(benchmark::State& state) {
  struct Figures {
    int slow = 0;
    int all = 0;
    double ms = 0;
  } read, fill, undo;
  for (auto _ : state) {
    SlowFieldWorld w;
    const auto measure = [&w](Figures& figures, const auto& run) {
      const int slow = w.slowMessages();
      const int all = w.fieldMessages();
      const double from = w.ms();
      run();
      figures = {.slow = w.slowMessages() - slow, .all = w.fieldMessages() - all, .ms = w.ms() - from};
    };
    measure(read, [&] {
      w.model->handleShortcut();
      w.runUntil([&] { return !w.model->look().all.empty(); });
    });
    w.overlay->onRelease(kit::RectangleDrag::Rectangle{{0, 0, 2000, 2000}});
    measure(fill, [&] { w.fillToTheEnd(); });
    measure(undo, [&] {
      w.model->undoFill("menu");
      w.runUntil([&] { return w.model->phase.value() != Phase::undoing; });
    });
    benchmark::DoNotOptimize(w.model->look().all.size());
  }
  state.counters["readMessagesSlowField"] = read.slow;
  state.counters["readMessagesPerField"] = read.all / 3.0;
  state.counters["readMs"] = read.ms;
  state.counters["fillMessagesSlowField"] = fill.slow;
  state.counters["fillMessagesPerField"] = fill.all / 3.0;
  state.counters["fillMs"] = fill.ms;
  state.counters["undoMessagesSlowField"] = undo.slow;
  state.counters["undoMessagesPerField"] = undo.all / 3.0;
}
BENCHMARK(BM_SlowFieldMessages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tavilune::app
