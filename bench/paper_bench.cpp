// Speed of the screens' pieces: pictures drawn at 2× into the same surface,
// a form laid out, and the click search behind a field's frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "paper/Controls/field_box.h"
#include "paper/Controls/form.h"
#include "paper/Controls/stage.h"
#include "paper/Controls/switcher.h"
#include "paper/Controls/switches.h"
#include "paper/Theme/art_library.h"
#include "paper/Theme/art_tile.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/paper_root.h"
#include "platform/sim/image_source.h"
#include "platform/sim/picture_data.h"
#include "platform/sim/text_field.h"
#include "platform/sim/window.h"
#include "platform/virtual_clock.h"
#include "ui/cairo_canvas.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"
#include "ui/timeline_clock.h"

namespace tavilune::paper {
namespace {

const ui::PangoTextMeasurer& measurer() {
  static const ui::PangoTextMeasurer m;
  return m;
}

void drawLoop(benchmark::State& state, const ui::Node& root, ui::Size size) {
  ui::CairoCanvas canvas(size, 2);
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(root, {}, size, measurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
}

// The bar's picture on its stage, as the settings pane shows it.
void BM_StageNotifPicture2x(benchmark::State& state) {
  drawLoop(state, PaperRoot(Stage(68, 12, ui::Alignment::center(), NotifPicture::wearing(BarLook::darkGlass))), {620, 68});
}
BENCHMARK(BM_StageNotifPicture2x)->Unit(benchmark::kMillisecond);

// A group of ten rows with lines between them, laid out at the pane's width.
void BM_FormGroupLayout(benchmark::State& state) {
  bool on = true;
  const ui::Binding<bool> b{[&] { return on; }, [&](bool v) { on = v; }};
  std::vector<ui::Node> rows;
  for (int i = 0; i < 10; ++i) {
    if (i) rows.push_back(RowLine(16));
    rows.push_back(FormRow("Setting " + std::to_string(i), "What the setting does, in a line or two of small print.",
                           true, PaperSwitch("Setting", b)));
  }
  const ui::Node group = PaperRoot(PaperGroup(rows));
  for (auto _ : state) benchmark::DoNotOptimize(ui::layout(group, {}, {588, 900}, measurer()));
}
BENCHMARK(BM_FormGroupLayout)->Unit(benchmark::kMicrosecond);

// One frame of the settings head's switcher at 2×.
void BM_SwitcherFrame2x(benchmark::State& state) {
  int chosen = 1;
  drawLoop(state,
           PaperRoot(PaperSwitcherOf("Pane", {"General", "Privacy", "Shortcuts"},
                                     {[&] { return chosen; }, [&](int v) { chosen = v; }})),
           {340, 52});
}
BENCHMARK(BM_SwitcherFrame2x)->Unit(benchmark::kMillisecond);

// A click in a field's frame searching a window of 500 views, the field last.
void BM_FocusTextSearch(benchmark::State& state) {
  platform::sim::Window window;
  for (int i = 0; i < 499; ++i) {
    auto v = std::make_shared<platform::View>();
    v->frame = {0, 40.0 + i, 300, 1};
    window.contentView().addSubview(v);
  }
  auto box = std::make_shared<FieldBoxView>();
  box->frame = {0, 0, 200, 28};
  window.contentView().addSubview(box);
  auto field = std::make_shared<platform::sim::TextField>();
  field->frame = {9, 4, 180, 20};
  field->string = "name@example.com";
  window.contentView().addSubview(field);
  for (auto _ : state) {
    window.makeFirstResponder(nullptr);
    box->focusText();
    benchmark::DoNotOptimize(window.firstResponder());
  }
}
BENCHMARK(BM_FocusTextSearch)->Unit(benchmark::kMicrosecond);

// One step of the spinner drawn at 2×, laid out once and drawn from its clock.
void BM_SpinnerTick(benchmark::State& state) {
  ui::CairoCanvas canvas({20, 20}, 2);
  platform::VirtualClock clock(Spinner::kReferenceDate);
  ui::Environment env;
  const ui::Timeline timeline(clock);
  env.set<ui::TimelineClockKey>(&timeline);
  const ui::LaidOut laid = ui::layout(PaperRoot(ui::view(Spinner{20})), env, {20, 20}, measurer());
  for (auto _ : state) {
    canvas.clear();
    ui::draw(laid, canvas);
    clock.advance(std::chrono::milliseconds(100));
    benchmark::DoNotOptimize(canvas.surface());
  }
}
BENCHMARK(BM_SpinnerTick)->Unit(benchmark::kMicrosecond);

// A 120-point picture tile drawn at 2× once its picture is decoded: what
// each redraw of a pane showing it costs.
void BM_ArtTileWarm(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path bundle = fs::temp_directory_path() / "bench-art-bundle";
  fs::create_directories(bundle);
  const auto jpeg = platform::sim::pictureData(640, 480, platform::sim::PictureFormat::Jpeg);
  std::ofstream(bundle / "capture.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  const platform::sim::ImageSource images;
  ui::Environment env;
  env.set<ArtLibraryKey>(std::make_shared<ArtLibrary>(bundle, images));
  const ui::Node root = PaperRoot(ui::view(ArtTile{PaperArt::capture, 120, 1.2, 16}));
  ui::CairoCanvas canvas({120, 120}, 2);
  ui::draw(ui::layout(root, env, {120, 120}, measurer()), canvas);  // decodes the picture
  for (auto _ : state) {
    canvas.clear();
    ui::draw(ui::layout(root, env, {120, 120}, measurer()), canvas);
    benchmark::DoNotOptimize(canvas.surface());
  }
  fs::remove_all(bundle);
}
BENCHMARK(BM_ArtTileWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::paper
