// How long the bar's line for a stopped fill takes to build: its full reason
// is measured with the bar's fonts, found too wide for the armed bar, and the
// shorter one laid out as the bar shows it. The goal is within 0.5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "kit/Destination/form_say.h"
#include "kit/Interface/notif_layout.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace {

void BM_FormContentFit(benchmark::State& state) {
  const ui::PangoTextMeasurer measurer;
  const PileMetrics metrics;
  const FormSay say{FormSay::Stopped{{.filled = 3, .notReached = 1, .waiting = 6},
                                     FormStopCause::Person, "Billing address 2", ItemKind::address,
                                     true}};
  double width = 0;
  for (auto _ : state) {
    const NotifContent content = NotifContent::form(say, metrics, measurer);
    width = NotifLayout::fit(content, metrics, std::nullopt, measurer).width;
    benchmark::DoNotOptimize(width);
  }
}
BENCHMARK(BM_FormContentFit)->Unit(benchmark::kMicrosecond);

// The same with a new field name each time, so no text was measured before.
void BM_FormContentFitUnseenNames(benchmark::State& state) {
  const ui::PangoTextMeasurer measurer;
  const PileMetrics metrics;
  int n = 0;
  double width = 0;
  for (auto _ : state) {
    const FormSay say{FormSay::Stopped{{.filled = 3, .notReached = 1, .waiting = 6},
                                       FormStopCause::Person, "Address " + std::to_string(++n),
                                       ItemKind::address, true}};
    const NotifContent content = NotifContent::form(say, metrics, measurer);
    width = NotifLayout::fit(content, metrics, std::nullopt, measurer).width;
    benchmark::DoNotOptimize(width);
  }
}
BENCHMARK(BM_FormContentFitUnseenNames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
