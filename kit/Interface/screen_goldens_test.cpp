// The whole simulated screen with the bar on it: the bar's panel and its
// shadow panel at their resting place over the desktop picture, composited
// by the window server's z-order. Only what needs no presenter.
#include <gtest/gtest.h>

#include <memory>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/lifted_notif.h"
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

// The bar's panel and its shadow panel shown at these frames on the main
// display, faded in, their contents drawn in `scheme`.
struct BarOnTheScreen {
  BarOnTheScreen(const ui::Rect& barFrame, const ui::Rect& shadowFrame) {
    auto& server = desktop.windowServer();
    shadow = server.makePanel({.ignoresMouseEvents = true});
    bar = server.makePanel({.ignoresMouseEvents = true});
    for (auto* panel : {bar.get(), shadow.get()}) {
      panel->setLevel(server.level(platform::WindowLevelKey::statusBar));
      panel->setAlpha(0);
    }
    bar->setFrame(toPlatform(barFrame), true);
    shadow->setFrame(toPlatform(shadowFrame), true);
    bar->orderFront();
    shadow->orderBelow(*bar);
    desktop.panelAnimations().run(m.timing.fadeIn, platform::AnimationTiming::linear,
                                  {{.panel = bar.get(), .alpha = 1.0}, {.panel = shadow.get(), .alpha = 1.0}});
    desktop.advance(std::chrono::milliseconds(200));
  }
  void expect(ui::Node barContent, ui::Node shadowContent, ui::ColorScheme scheme, const std::string& name) {
    ui::Environment env;
    env.colorScheme = scheme;
    env.set<GlassMatterKey>(GlassMatter::solid);
    env.set<GlassLookKey>(GlassLook::solid());
    ui::ScreenPicture screen(desktop.windowServer());
    screen.show(*bar, drawn(std::move(barContent), env));
    screen.show(*shadow, drawn(std::move(shadowContent), env));
    const auto picture = screen.picture(desktop.screens().activeDisplays()->front().frame, 1);
    kGoldens.expect(*picture, name + (scheme == ui::ColorScheme::Dark ? "-dark" : "-light"));
  }

  platform::sim::Desktop desktop;
  std::shared_ptr<platform::Panel> bar;
  std::shared_ptr<platform::Panel> shadow;
};

const NotifContent& sampleContent() {
  static const NotifContent content =
      NotifContent::of({NotifState::Next{{"a", ItemKind::text, "Ada Lovelace, 12 Marylebone Road"}, 1, 3}});
  return content;
}

const NotifLayout& sampleLayout() {
  static const ui::PangoTextMeasurer pango;
  static const NotifLayout fitted = NotifLayout::fit(sampleContent(), m, std::nullopt, pango);
  return fitted;
}

// The sample bar at its resting place on the main display.
ui::Rect restingCapsule() {
  // A desktop is too large for the stack twice over.
  const auto probe = std::make_unique<platform::sim::Desktop>();
  return NotifPlacement::frame({sampleLayout().width, m.notif.height}, std::nullopt,
                               toUi(probe->screens().activeDisplays()->front().visible), m);
}

TEST(ScreenGolden, TheRestingBarOverTheDesktopInEachScheme) {
  const ui::Rect capsule = restingCapsule();
  const double reach = m.notif.shadowReach;
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    const auto screen = std::make_unique<BarOnTheScreen>(capsule, capsule.inset(-reach, -reach));
    screen->expect(ui::view(NotifView(sampleContent(), sampleLayout(), std::nullopt, std::nullopt, m, false,
                                     std::nullopt, false)),
                  ui::view(NotifShadow({sampleLayout().width, m.notif.height}, false, m)), scheme, "screen-bar-resting");
  }
}

// Carried, the bar's panel keeps the carry margin around the bar, which is
// drawn 3 % larger about its centre over its lifted shadow.
TEST(ScreenGolden, TheLiftedBarInEachScheme) {
  const ui::Rect capsule = restingCapsule().offset(-160, 90);
  const double margin = m.notif.carryMargin;
  const double reach = m.notif.shadowReach;
  const ui::Rect panel = capsule.inset(-margin, -margin);
  const double width = NotifLayout::capsuleWidth(panel.width, true, m);
  const ui::Node bar = ui::view(NotifView(sampleContent(), sampleLayout(), std::nullopt, width, m, false,
                                          std::nullopt, false));
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    const auto screen = std::make_unique<BarOnTheScreen>(panel, capsule.inset(-reach, -reach));
    screen->expect(LiftedNotif::dressed(bar, true, {}, m).frame(panel.width, panel.height),
                  ui::view(NotifShadow({sampleLayout().width, m.notif.height}, true, m)), scheme, "screen-bar-lifted");
  }
}

}  // namespace
}  // namespace screen_goldens_test
}  // namespace tavilune::kit
