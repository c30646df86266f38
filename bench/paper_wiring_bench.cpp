// Speed of the settings wiring over the whole application on the stepped
// desktop: a pressed hot key routed to its command, and a switch of the
// settings window clicked, stored, refreshed and drawn again at 2×.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Paper/paper_wiring.h"
#include "bench/allocation_count.h"
#include "bench/worlds/wired_app.h"
#include "platform/sim/window.h"
#include "ui/accessibility.h"
#include "ui/cairo_canvas.h"

namespace tavilune::app {
namespace {

using tavilune::bench::WiredApp;

const ui::AccessibilityElement* labelled(const std::vector<ui::AccessibilityElement>& elements,
                                         std::string_view label) {
  for (const auto& e : elements) {
    if (e.label == label && !e.actions.empty()) return &e;
    if (const auto* inside = labelled(e.children, label)) return inside;
  }
  return nullptr;
}

// From the system's press of the Yes key to the bar hearing it: the
// hop to the main queue, the centre's lookup and the routing.
void BM_HotKeyRoute(benchmark::State& state) {
  WiredApp w;
  // The bar's journal tells that the key reached it.
  auto& bar = w.world.bar(*w.app);
  bar.yesKey(true);
  w.world.desktop.runUntilIdle();
  // The Yes key's chord as the system holds it.
  std::optional<std::pair<uint32_t, uint32_t>> yes;
  for (const auto& [chord, id] : w.world.desktop.hotKeys().registered())
    if (id.id == HotKeyCenter::Key{ShortcutCommand::yes}.id()) yes = chord;
  if (!yes) {
    state.SkipWithError("the Yes key is not registered");
    return;
  }
  int routed = 0;
  for (auto _ : state) {
    w.world.desktop.hotKeys().press(yes->first, yes->second);
    w.world.desktop.runUntilIdle();
    ++routed;
  }
  if (routed > 0 && w.world.events("yesKey.press").empty()) state.SkipWithError("the Yes key was not routed");
}
BENCHMARK(BM_HotKeyRoute)->Unit(benchmark::kMicrosecond);

// A click on General's proposals switch: the intent stored, the adapter's
// refresh on the next turn, the window's content updated and drawn at 2×,
// again where it changed over the last picture (whole 0) or whole, the last
// picture still held (whole 1), as after a resize or a new scale.
void BM_SwitchToStored(benchmark::State& state) {
  const bool whole = state.range(0) != 0;
  WiredApp w;
  w.app->paper().openSettings(paper::SettingsPane::general);
  w.world.desktop.runUntilIdle();
  ui::WindowHost& host = *w.app->paper().settingsWindow()->host();
  auto* window = dynamic_cast<platform::sim::Window*>(&host.window());
  const std::string label = "Let Tavilune make proposals in the bar";
  // The switch stays where it is: found once, clicked each time.
  const auto elements = ui::accessibilityTree(host.host().target());
  const ui::AccessibilityElement* toggle = labelled(elements, label);
  if (!toggle || !window) {
    state.SkipWithError("no switch to click");
    return;
  }
  const platform::Point at{toggle->frame.midX(), toggle->frame.midY()};
  std::shared_ptr<const ui::CairoCanvas> held;
  const int64_t before = tavilune::bench::allocationsOnThisThread();
  for (auto _ : state) {
    window->click(at);
    w.world.desktop.runUntilIdle();
    auto picture = host.picture(2);
    benchmark::DoNotOptimize(picture.get());
    if (whole) held = std::move(picture);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(tavilune::bench::allocationsOnThisThread() - before),
                                                benchmark::Counter::kAvgIterations);
  if (w.world.events("settings.change").empty()) state.SkipWithError("the click stored nothing");
}
BENCHMARK(BM_SwitchToStored)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::app
