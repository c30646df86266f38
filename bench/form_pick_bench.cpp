// How long picking by a dragged rectangle takes over a form of 200 fields:
// it runs at every move of the drag on the main thread, so the goal is well
// under 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/Destination/form_pick.h"

namespace tavilune::kit {
namespace {

// Four columns of 50 rows, each field with a label and a path, listed column
// by column the way an accessibility walk meets them.
std::vector<FormField> formOf200() {
  std::vector<FormField> fields;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 50; ++row) {
      const int n = static_cast<int>(fields.size()) + 1;
      fields.push_back(
          {.id = "f" + std::to_string(n),
           .frame = {40.0 + 260 * column, 120.0 + 36 * row + (column % 2), 220, 24},
           .nature = n % 23 == 0 ? FormField::Nature::Secure : FormField::Nature::Text,
           .fingerprint = DestinationFieldFingerprint({.role = "AXTextField",
                                                       .identifier = "field-" + std::to_string(n),
                                                       .label = "Label of field " + std::to_string(n),
                                                       .path = {0, 3, column, row}}),
           .isInPage = true});
    }
  }
  return fields;
}

void BM_FormPick200(benchmark::State& state) {
  const std::vector<FormField> fields = formOf200();
  // Over three columns and most rows: 78 fields qualify, 20 are picked.
  const ui::Rect rectangle{200, 300, 700, 1400};
  std::size_t picked = 0;
  for (auto _ : state) {
    const FormPick::Picked pick = FormPick::fields(fields, rectangle, 20, 0.5, false);
    picked = pick.picked.size() + static_cast<std::size_t>(pick.dropped);
    benchmark::DoNotOptimize(picked);
  }
  state.counters["qualified"] = static_cast<double>(picked);
}
BENCHMARK(BM_FormPick200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
