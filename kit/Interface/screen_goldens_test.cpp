// The whole simulated screen with the bar on it: the bar's panel and its
// shadow panel at their resting place over the desktop picture, composited
// by the window server's z-order. Only what needs no presenter.
#include <gtest/gtest.h>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_facts.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/notif_placement.h"
#include "kit/Interface/notif_shadow.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/notif_view.h"
#include "platform/sim/desktop.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"
#include "ui/screen_picture.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace screen_goldens_test {
namespace {

const ui::testing::Goldens kGoldens("kit/Interface/goldens");
const PileMetrics& m = PileMetrics::standard();

ui::Rect toUi(const platform::Rect& r) {
  return {r.x, r.y, r.width, r.height};
}
platform::Rect toPlatform(const ui::Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

// A view drawn into whatever a panel's size is.
ui::ScreenPicture::Content drawn(ui::Node root, ui::Environment env) {
  static const ui::PangoTextMeasurer pango;
  return [root = std::move(root), env = std::move(env)](ui::Canvas& canvas, ui::Size size) {
    ui::draw(ui::layout(root, env, size, pango), canvas);
  };
}

TEST(ScreenGolden, TheRestingBarOverTheDesktopInEachScheme) {
  static const ui::PangoTextMeasurer pango;
  const NotifItem item{"a", ItemKind::text, "Ada Lovelace, 12 Marylebone Road"};
  const NotifContent content = NotifContent::of({NotifState::Next{item, 1, 3}});
  const NotifLayout fitted = NotifLayout::fit(content, m, std::nullopt, pango);
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    platform::sim::Desktop desktop;
    auto& server = desktop.windowServer();
    const auto display = desktop.screens().activeDisplays()->front();
    const ui::Rect capsule =
        NotifPlacement::frame({fitted.width, m.notif.height}, std::nullopt, toUi(display.visible), m);
    const double reach = m.notif.shadowReach;

    auto shadow = server.makePanel({.ignoresMouseEvents = true});
    auto bar = server.makePanel({.ignoresMouseEvents = true});
    for (auto* panel : {bar.get(), shadow.get()}) {
      panel->setLevel(server.level(platform::WindowLevelKey::statusBar));
      panel->setAlpha(0);
    }
    bar->setFrame(toPlatform(capsule), true);
    shadow->setFrame({capsule.x - reach, capsule.y - reach, capsule.width + 2 * reach, capsule.height + 2 * reach}, true);
    bar->orderFront();
    shadow->orderBelow(*bar);
    desktop.panelAnimations().run(m.timing.fadeIn, platform::AnimationTiming::linear,
                                  {{.panel = bar.get(), .alpha = 1.0}, {.panel = shadow.get(), .alpha = 1.0}});
    desktop.advance(std::chrono::milliseconds(200));

    ui::Environment env;
    env.colorScheme = scheme;
    env.set<GlassMatterKey>(GlassMatter::solid);
    env.set<GlassLookKey>(GlassLook::solid());
    ui::ScreenPicture screen(server);
    screen.show(*bar, drawn(ui::view(NotifView(content, fitted, std::nullopt, std::nullopt, m, false,
                                               std::nullopt, false)),
                            env));
    screen.show(*shadow, drawn(ui::view(NotifShadow({fitted.width, m.notif.height}, false, m)), env));
    const auto picture = screen.picture(display.frame, 1);
    kGoldens.expect(*picture, std::string("screen-bar-resting-") +
                                  (scheme == ui::ColorScheme::Dark ? "dark" : "light"));
  }
}

}  // namespace
}  // namespace screen_goldens_test
}  // namespace tavilune::kit
