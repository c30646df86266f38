// Reviewed pictures of the bar as a capture words it, at 2×, light and dark,
// over a window's ground: picking with the Escape chord, a result that left
// a password field out, and the Screen Recording explanation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Capture/capture_say.h"
#include "kit/Interface/glass_look.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/notif_shadow.h"
#include "kit/Interface/notif_view.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/pango_text_measurer.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace capture_bar_goldens_test {
namespace {

const ui::testing::Goldens kGoldens("kit/Capture/goldens");

TEST(CaptureBarGolden, PickCapturedAndScreenRecording) {
  static const ui::PangoTextMeasurer pango;
  const PileMetrics metrics = PileMetrics::standard();
  const std::vector<CaptureSay> says = {{CaptureSay::Pick{.esc = true}},
                                        {CaptureSay::Captured{{.kept = 2, .secure = 1}}},
                                        {CaptureSay::NeedsScreenRecording{}}};
  for (const ui::ColorScheme scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    const bool dark = scheme == ui::ColorScheme::Dark;
    std::vector<ui::Node> rows;
    for (const CaptureSay& say : says) {
      const NotifContent content = NotifContent::capture(say, metrics, pango);
      const NotifLayout l = NotifLayout::fit(content, metrics, std::nullopt, pango);
      rows.push_back(ui::ZStack({ui::view(NotifShadow({l.width, metrics.notif.height}, false, metrics)),
                                 ui::view(NotifView(content, l, std::nullopt, std::nullopt, metrics, false,
                                                    std::nullopt, false))}));
    }
    const double height = static_cast<double>(says.size()) * (metrics.notif.height + 24) + 24;
    // The captured window's ground behind the bar.
    const ui::RGBA ground = dark ? ui::RGBA(36, 37, 40, 1) : ui::RGBA(246, 246, 247, 1);
    ui::Environment env;
    env.colorScheme = scheme;
    env.set<GlassMatterKey>(GlassMatter::solid);
    env.set<GlassLookKey>(GlassLook::solid());
    const ui::Node root = ui::ZStack({ui::Fill(ui::Shape::rectangle(), ground), ui::VStack(std::move(rows), 24)});
    kGoldens.expect(root, env, {560, height}, std::string("capture-bar-") + (dark ? "dark" : "light"));
  }
}

}  // namespace
}  // namespace capture_bar_goldens_test
}  // namespace tavilune::kit
