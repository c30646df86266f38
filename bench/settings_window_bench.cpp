// Speed of the settings screen: each pane laid out and drawn at 2× (one
// 60 Hz frame is the aim), the fit's measuring after a model change, and one
// frame of the Privacy pane scrolling.
#include <benchmark/benchmark.h>

#include <memory>

#include "paper/Model/in_memory_settings_model.h"
#include "paper/Settings/settings_window_view.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::paper {
namespace {

const ui::PangoTextMeasurer& textMeasurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

// Privacy with 20 excluded applications and 10 remembered forms.
std::unique_ptr<InMemorySettingsModel> modelOn(SettingsPane pane) {
  auto model = std::make_unique<InMemorySettingsModel>(pane);
  PrivacyState privacy;
  for (int i = 0; i < 20; ++i) privacy.excludedApps.push_back({"com.example.app" + std::to_string(i), "App " + std::to_string(i)});
  for (int i = 0; i < 10; ++i)
    privacy.forms.push_back({"f" + std::to_string(i), "Form " + std::to_string(i), "Expenses", i, std::nullopt});
  model->setPrivacy(privacy);
  return model;
}

void BM_SettingsWindowRender2x(benchmark::State& state) {
  const auto pane = SettingsPane(static_cast<SettingsPane::Value>(state.range(0)));
  auto model = modelOn(pane);
  auto memory = std::make_shared<SettingsViewMemory>();
  const ui::Node root = SettingsWindowView::of(*model, std::nullopt, true, memory);
  const ui::Size size = ui::sizeThatFits(root, {}, {SettingsWindowView::width, 20000}, textMeasurer());
  ui::CairoCanvas canvas(size, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(SettingsWindowView::of(*model, std::nullopt, true, memory), {}, size, textMeasurer()), canvas);
  }
  state.SetLabel(std::string(pane.title()));
}
BENCHMARK(BM_SettingsWindowRender2x)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SettingsFit(benchmark::State& state) {
  auto model = modelOn(SettingsPane::general);
  auto memory = std::make_shared<SettingsViewMemory>();
  bool speak = false;
  for (auto _ : state) {
    GeneralState g = model->general().value();
    g.speak = speak = !speak;
    model->setGeneral(g);
    benchmark::DoNotOptimize(ui::sizeThatFits(SettingsWindowView::of(*model, 900, true, memory), {},
                                              {SettingsWindowView::width, 20000}, textMeasurer()));
  }
}
BENCHMARK(BM_SettingsFit)->Unit(benchmark::kMillisecond);

void BM_PaneScrollFrame(benchmark::State& state) {
  auto model = modelOn(SettingsPane::privacy);
  auto memory = std::make_shared<SettingsViewMemory>();
  const ui::Size size{SettingsWindowView::width, SettingsWindowView::headHeight + SettingsWindowView::privacyMost};
  ui::CairoCanvas canvas(size, 2);
  ui::layout(SettingsWindowView::of(*model, std::nullopt, true, memory), {}, size, textMeasurer());
  double step = 12;
  for (auto _ : state) {
    memory->scrollBy(step);
    if (memory->scroll().offset == 0 || memory->scroll().offset + memory->scroll().viewport >= memory->scroll().contentHeight)
      step = -step;
    canvas.clear();
    ui::draw(ui::layout(SettingsWindowView::of(*model, std::nullopt, true, memory), {}, size, textMeasurer()), canvas);
  }
}
BENCHMARK(BM_PaneScrollFrame)->Unit(benchmark::kMillisecond);

// The Privacy pane opened on a thousand excluded apps, the first with an
// identifier as long as one can be, and a thousand remembered forms, every
// third with a detail of two lines: one frame laid out and drawn at 2×, warm
// (the aim is a 60 Hz frame, 16.7 ms, whatever the number of rows).
void BM_PrivacyPane1000(benchmark::State& state) {
  auto model = std::make_unique<InMemorySettingsModel>(SettingsPane::privacy);
  PrivacyState privacy;
  const std::string longest(255, 'W');
  privacy.excludedApps.push_back({longest, longest});
  for (int i = 1; i < 1000; ++i) privacy.excludedApps.push_back({"com.example.app" + std::to_string(i), "App " + std::to_string(i)});
  for (int i = 0; i < 1000; ++i) {
    std::optional<std::string> holds;
    if (i % 3 == 0) holds = "An email address, a phone number, a street, a town, a postal code and a country.";
    privacy.forms.push_back({"f" + std::to_string(i), "Form " + std::to_string(i), "Expenses", 6, holds});
  }
  model->setPrivacy(privacy);
  auto memory = std::make_shared<SettingsViewMemory>();
  const ui::Size size{SettingsWindowView::width, SettingsWindowView::headHeight + SettingsWindowView::privacyMost};
  ui::CairoCanvas canvas(size, 2);
  for (int warm = 0; warm < 3; ++warm)
    ui::draw(ui::layout(SettingsWindowView::of(*model, std::nullopt, true, memory), {}, size, textMeasurer()), canvas);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(SettingsWindowView::of(*model, std::nullopt, true, memory), {}, size, textMeasurer()), canvas);
  }
}
BENCHMARK(BM_PrivacyPane1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune::paper
