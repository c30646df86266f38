// The whole simulated screen as the panel controller leaves it: the desktop
// picture with the bar's window and its shadow window composited in z-order,
// each drawing what the presenter shows in the bar's look. The bar in every
// look, the bar lifted while carried, the pile opening up and down with its shadow, the pile opened near
// the left edge of the display with little and with ample room, the find
// panel over the find row, a card's drag picture under the pointer, and
// another application's text held over a place of the pile.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Interface/testing/panels_world.h"
#include "kit/Interface/notif_anchors.h"
#include "kit/Interface/notif_placement.h"
#include "platform/text_field.h"
#include "ui/pango_text_measurer.h"
#include "ui/screen_picture.h"
#include "ui/testing/golden.h"

namespace tavilune::app {
namespace notif_panel_screen_goldens_test {
namespace {

const ui::testing::Goldens kGoldens("app/Interface/goldens");
// The simulated main display's frame less its menu bar.
const ui::Rect kVisible{0, 0, 1440, 875};
const std::vector<std::string> kCopies = {"Ada Lovelace", "ada@example.com", "+44 20 7946 0958",
                                          "12 Marylebone Road", "London NW1", "Analyst"};

const ui::TextMeasurer& pango() {
  static const ui::PangoTextMeasurer measurer;
  return measurer;
}

// The world before the controller is made again: the look stored, the
// system's appearance set and, when given, the bar remembered there.
struct ScreenWorld : testing::PanelsWorld {
  ScreenWorld(const std::optional<std::string>& look, bool darkSystem, std::optional<kit::NotifAnchor> anchor = {})
      : PanelsWorld(&pango()) {
    if (look) desktop.defaults().setString("tavilune.settings.look.v1", *look);
    if (darkSystem) desktop.appearance().setName(std::string(platform::appearanceName::darkAqua));
    if (anchor) {
      kit::NotifAnchors anchors = kit::NotifAnchors::load(desktop.defaults(), panels->displays());
      anchors.remember(*anchor, panels->displays().front().id);
      anchors.save(desktop.defaults());
    }
    make();
    waitingTexts(kCopies);
    after(1);
  }
  ui::Rect visible() const { return panels->displays().front().visible; }
  // The centre of place `place` of the open pile on the screen.
  platform::Point placeOnScreen(int64_t place) const {
    for (const kit::PileSlot& slot : pile().slots) {
      if (slot.place != place || !slot.role.is<kit::PileSlot::Role::Place>()) continue;
      return panels->panel().toScreen({slot.frame.midX() + state().origin.x, slot.frame.midY() + state().origin.y});
    }
    ADD_FAILURE() << "no place " << place;
    return {};
  }
  void expectScreen(const std::string& name) {
    ui::ScreenPicture screen(desktop.windowServer(), &desktop.dragSessions());
    panels->showOn(screen);
    const auto display = desktop.screens().activeDisplays()->front();
    kGoldens.expect(*screen.picture(display.frame, 1), name);
  }
};

// Where the bar's centre is remembered for an open zone whose left edge lies
// `room` points from the visible frame's left edge, at the resting height.
kit::NotifAnchor leftEdge(const ui::Rect& visible, const kit::PileMetrics& m, double room) {
  const ui::Rect rest = kit::NotifPlacement::resting({m.notif.widthNext, m.notif.height}, visible, m);
  return kit::NotifPlacement::anchor({visible.minX() + room, rest.y, m.notif.widthNext, rest.height}, visible);
}

TEST(NotifPanelScreenGolden, TheBarInEveryLook) {
  const struct {
    std::optional<std::string> look;
    bool darkSystem;
    const char* name;
  } cases[] = {
      {std::nullopt, false, "screen-bar-look-none-light"}, {std::nullopt, true, "screen-bar-look-none-dark"},
      {"dark", false, "screen-bar-look-dark"},             {"light", true, "screen-bar-look-light"},
      {"darkGlass", false, "screen-bar-look-dark-glass"},  {"lightGlass", true, "screen-bar-look-light-glass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenWorld w(c.look, c.darkSystem);
    ASSERT_TRUE(w.panels->isIn());
    w.expectScreen(c.name);
  }
}

TEST(NotifPanelScreenGolden, TheBarLiftedWhileCarried) {
  ScreenWorld w(std::nullopt, false);
  const platform::Point from = w.barCentre();
  w.desktop.pointer().down(from);
  w.after(0.6);  // held still: lifted
  w.desktop.pointer().drag({from.x - 200, from.y + 300});
  w.settle();
  ASSERT_TRUE(w.state().isLifted);
  w.expectScreen("screen-bar-lifted");
  w.desktop.pointer().up({from.x - 200, from.y + 300});
  w.after(1);
}

TEST(NotifPanelScreenGolden, ThePileOpensUpOrDownWithItsShadow) {
  const kit::PileMetrics& m = kit::PileMetrics::standard();
  for (const bool down : {false, true}) {
    for (const bool dark : {false, true}) {
      const std::string name = std::string("screen-pile-") + (down ? "down" : "up") + (dark ? "-dark" : "-light");
      SCOPED_TRACE(name);
      std::optional<kit::NotifAnchor> high;
      if (down) high = kit::NotifAnchor{0.5, 1 - (m.notif.height / 2 + 40) / kVisible.height};
      ScreenWorld w(std::nullopt, dark, high);
      w.openByClick();
      ASSERT_TRUE(w.panels->openZone().has_value());
      EXPECT_EQ(kit::NotifPlacement::openSide(*w.panels->openZone(), w.visible()),
                down ? kit::NotifPlacement::Side::down : kit::NotifPlacement::Side::up);
      w.expectScreen(name);
    }
  }
}

TEST(NotifPanelScreenGolden, ThePileOpenedNearTheLeftEdge) {
  const kit::PileMetrics& m = kit::PileMetrics::standard();
  for (const double room : {80.0, 300.0}) {
    const std::string name = "screen-pile-left-edge-" + std::to_string(static_cast<int>(room));
    SCOPED_TRACE(name);
    ScreenWorld w(std::nullopt, false, leftEdge(kVisible, m, room));
    w.openByClick();
    ASSERT_TRUE(w.panels->openZone().has_value());
    EXPECT_DOUBLE_EQ(w.panels->openZone()->minX() - w.visible().minX(), room);
    // With too little room for an end zone on the left the pile keeps only the right one.
    EXPECT_EQ(kit::NotifPlacement::ends(*w.panels->openZone(), w.visible(), m),
              room < m.notif.endZone + m.notif.fillet ? kit::PileScene::Ends::right : kit::PileScene::Ends::both);
    w.expectScreen(name);
  }
}

std::string schemed(const std::string& name, bool dark) { return name + (dark ? "-dark" : "-light"); }

TEST(NotifPanelScreenGolden, TheFindPanelOverTheFindRow) {
  // Letters through their keys on the US layout.
  const std::map<char, int64_t> keys{{'a', 0}, {'d', 2}};
  for (const bool dark : {false, true}) {
    const std::string name = schemed("screen-pile-finding", dark);
    SCOPED_TRACE(name);
    ScreenWorld w(std::nullopt, dark);
    w.openByClick();
    w.presenter->activate({kit::PileHit::Bare::search});
    w.after(0.5);
    for (const char c : std::string("ada")) {
      w.desktop.keyEvents().press(keys.at(c), 0);
      w.settle();
    }
    w.after(0.5);
    ASSERT_TRUE(w.panels->finder().isVisible());
    ASSERT_EQ(w.panels->findField().string, "ada");
    w.expectScreen(name);
  }
}

TEST(NotifPanelScreenGolden, ACardDraggedOutShowsItsPictureUnderThePointer) {
  for (const bool dark : {false, true}) {
    const std::string name = schemed("screen-drag-out", dark);
    SCOPED_TRACE(name);
    ScreenWorld w(std::nullopt, dark);
    w.openByClick();
    platform::sim::DragSessions& sessions = w.desktop.dragSessions();
    platform::sim::Pointer& pointer = w.desktop.pointer();
    const platform::Point from = w.placeOnScreen(2);
    pointer.down(from);
    w.settle();
    // Carried up and to the left in small steps until the pile lets it go.
    platform::Point at = from;
    for (int i = 0; i < 60 && !sessions.isDragging(); ++i) {
      at = {at.x - 6, at.y + 8};
      pointer.drag(at);
      w.settle();
    }
    ASSERT_TRUE(sessions.isDragging());
    sessions.moveTo({from.x - 260, from.y + 330});
    w.after(0.5);
    w.expectScreen(name);
    sessions.cancel();
    pointer.loseRelease();
    w.settle();
  }
}

TEST(NotifPanelScreenGolden, AnotherApplicationsTextHeldOverPlaceTwo) {
  for (const bool dark : {false, true}) {
    const std::string name = schemed("screen-drag-in-place-2", dark);
    SCOPED_TRACE(name);
    ScreenWorld w(std::nullopt, dark);
    w.openByClick();
    platform::Pasteboard& drag = w.desktop.pasteboards().drag();
    drag.clearContents();
    platform::PasteboardItem item;
    item.set(platform::pasteboardType::string, platform::pasteboardBytes("Meeting notes for Thursday"));
    drag.writeObjects({item});
    w.desktop.pointer().beginForeignDrag(drag, static_cast<uint32_t>(platform::DragOperation::copy));
    // Held over the pile the places spread out to carrying height: place 2
    // is then the first carrying row over the bar.
    const kit::PileMetrics& m = kit::PileMetrics::standard();
    const ui::Rect bar = w.panels->capsule();
    const double row = m.places.carryingHeight + m.places.gapCarrying;
    w.desktop.pointer().dragOver({bar.midX(), bar.maxY() + row / 2});
    w.after(0.6);
    w.expectScreen(name);
    w.desktop.pointer().abandonDrag();
    w.settle();
  }
}

}  // namespace
}  // namespace notif_panel_screen_goldens_test
}  // namespace tavilune::app
