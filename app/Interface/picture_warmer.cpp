#include "app/Interface/picture_warmer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_shadows.h"
#include "paper/Settings/settings_window_view.h"
#include "ui/cairo_canvas.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/picture_warm_up.h"
#include "ui/render.h"

namespace tavilune::app {

namespace {

constexpr double kBytesPerPixel = 4;

// More copies than the pile has places: every place's card, the rims of
// those beyond and the lid.
constexpr int64_t kFullStack = 8;

kit::PileLayout openPileLaidOut() {
  kit::PileScene scene;
  for (int64_t n = 2; n < kFullStack + 2; ++n) {
    scene.rows.emplace_back(
        kit::PileItem{.id = "c" + std::to_string(n), .number = n, .kind = kit::ItemKind::text, .title = "Copy"});
  }
  scene.waiting = kFullStack;
  // The shadows draw no text: a card's place, not its words, gives its shape.
  const ui::FakeTextMeasurer measurer;
  return kit::PileLayout::make(scene, kit::PileMetrics::standard(), {measurer});
}

// The shadows of the bar and of one of the pile's pieces, placed as the
// shadow window places them, its reach round the pile.
void drawPieceShadows(const kit::PileLayout& pile, std::size_t piece, ui::ColorScheme scheme, double scale) {
  const kit::PileMetrics& metrics = kit::PileMetrics::standard();
  kit::PileLayout one = pile;
  one.slots = {pile.slots[piece]};
  const double reach = metrics.notif.shadowReach;
  const ui::Rect bounds = pile.bounds().unionWith(pile.capsule.frame);
  const ui::Point origin{reach - bounds.minX(), reach - bounds.minY()};
  const ui::Size size{bounds.width + 2 * reach, bounds.height + 2 * reach};
  ui::Environment env;
  env.colorScheme = scheme;
  const ui::FakeTextMeasurer measurer;
  ui::CairoCanvas canvas(size, scale);
  ui::draw(ui::layout(ui::view(kit::PileShadows{one, origin, false, metrics}), env, size, measurer), canvas);
}

}  // namespace

std::vector<std::function<void()>> PictureWarmer::drawings(const std::vector<double>& scales) {
  const auto pile = std::make_shared<const kit::PileLayout>(openPileLaidOut());
  // A step a piece, a millisecond or two each when the main thread's turns
  // run them; the bar's shadows are blurred by the first alone.
  std::vector<std::function<void()>> made;
  for (const double scale : scales) {
    for (const ui::ColorScheme scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
      for (std::size_t piece = 0; piece < pile->slots.size(); ++piece)
        made.emplace_back([pile, piece, scheme, scale] { drawPieceShadows(*pile, piece, scheme, scale); });
    }
  }
  return made;
}

std::size_t PictureWarmer::bytesFor(const platform::Display& display) {
  const double scale = std::max(1.0, display.backingScale);
  const double width = std::max(0.0, display.visible.width) * scale;
  const double height = std::max(0.0, display.visible.height) * scale;
  // The open pile's room and its shadow's window can each reach over the
  // whole visible frame; the settings window is its own width.
  const double pile = 2 * width * height;
  const double settings = std::min(width, paper::SettingsWindowView::width * scale) * height;
  const double bytes = (pile + settings) * kBytesPerPixel;
  if (!std::isfinite(bytes)) return 0;
  return static_cast<std::size_t>(std::min(bytes, static_cast<double>(kMostBytes)));
}

void PictureWarmer::begin(const platform::Screens& screens) {
  const auto displays = screens.activeDisplays();
  if (!displays) return;
  // The bar may stand on any display: enough for the largest.
  std::size_t bytes = 0;
  for (const platform::Display& display : *displays) bytes = std::max(bytes, bytesFor(display));
  if (bytes > 0) ui::PictureWarmUp::begin(bytes);
}

}  // namespace tavilune::app
