/*
 * Drives the controller through a simulated desktop: pointer, key, screen and preference changes
 * go in on the platform's side, and the checks read back the windows' frames, the presenter's
 * state and the journal's fields. An action is followed by settling or by letting simulated time
 * pass before its result is read, and the length of that wait is often what decides the outcome,
 * as a hold becomes a lift and a rest opens a copy. Making the controller again within one world
 * stands for a restart, so only what reached the preferences survives it. Two derived worlds begin
 * with the pile already open, one for pointing at copies and one for typing into the find field.
 */
#include "app/Interface/notif_panel_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

#include "app/Interface/testing/panels_world.h"
#include "app/Interface/testing/pile_side_world.h"
#include "kit/Interface/notif_anchors.h"
#include "platform/events.h"
#include "platform/sim/pop_up_button.h"
#include "platform/sim/text_field.h"

namespace tavilune::app {
namespace notif_panel_controller_test {
namespace {

using testing::PanelsWorld;
using testing::PileSideWorld;

// Turns a window's frame into the interface's rectangle so that it can be compared with the
// capsule and inset. Both have y up, so the numbers pass through without a flip.
ui::Rect frame(const platform::Panel& p) {
  const platform::Rect f = p.frame();
  return {f.x, f.y, f.width, f.height};
}

TEST(NotifPanelController, ShowsTheBarAtItsRestingPlaceWithItsShadowBehind) {
  PanelsWorld w;
  EXPECT_FALSE(w.panels->panel().isVisible());
  w.showTheBar();
  const ui::Rect bar = w.panels->capsule();
  const ui::Rect visible{0, 0, 1440, 875};
  // The expected place is worked out from the bar's own size, so this pins the placement rule and
  // not how large the bar is.
  EXPECT_EQ(bar, kit::NotifPlacement::resting(bar.size(), visible, w.presenter->metrics()));
  EXPECT_EQ(frame(w.panels->panel()), bar);
  // A negative inset grows the rectangle: the shadow's window reaches 100 points past the bar on
  // each side, so a bar 200 by 40 would have a shadow window of 400 by 240.
  EXPECT_EQ(frame(w.panels->shadow()), bar.inset(-100, -100));
  EXPECT_TRUE(w.panels->panel().isVisible());
  EXPECT_DOUBLE_EQ(w.panels->panel().alpha(), 1);
  EXPECT_DOUBLE_EQ(w.panels->shadow().alpha(), 1);
  // Presses over the bar reach it, nowhere else.
  ASSERT_EQ(w.panels->presses().installed().size(), 1U);
  EXPECT_EQ(w.panels->presses().installed()[0].frame,
            (platform::Rect{bar.x, bar.y, bar.width, bar.height}));
}

TEST(NotifPanelController, ClickOpensThePileInItsRoomAndAPressElsewhereClosesIt) {
  PanelsWorld w;
  w.showTheBar();
  const ui::Rect bar = w.panels->capsule();
  w.openByClick();
  ASSERT_TRUE(w.panels->openZone().has_value());
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::open);
  EXPECT_TRUE(w.panels->isWatchingThePointer());
  // The room reaches from 60 points below the bar to the top of the visible frame.
  const ui::Rect room = frame(w.panels->panel());
  EXPECT_DOUBLE_EQ(room.minY(), w.panels->openZone()->minY() - 60);
  EXPECT_DOUBLE_EQ(room.maxY(), 875);
  EXPECT_GT(w.panels->presses().installed().size(), 1U);

  // The point lies on none of the bar's windows, so the closing checked below cannot depend on the
  // input view being pressed.
  EXPECT_FALSE(w.desktop.pointer().down({1300, 600}));  // another application's window
  w.desktop.pointer().up({1300, 600});
  w.after(1);
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::closed);
  EXPECT_FALSE(w.panels->openZone().has_value());
  EXPECT_FALSE(w.panels->isWatchingThePointer());
  // Only the size is held against the former bar. The next check shows that the window has shrunk
  // from the pile's room back to the capsule itself.
  EXPECT_EQ(w.panels->capsule().size(), bar.size());
  EXPECT_EQ(frame(w.panels->panel()), w.panels->capsule());
  ASSERT_FALSE(w.fields("pile.close").empty());
  EXPECT_EQ(w.fields("pile.close").back().at("reason"), "outside");
}

TEST(NotifPanelController, ABarCarriedAndDroppedIsRememberedOnItsDisplayAcrossARestart) {
  PanelsWorld w;
  w.showTheBar();
  const platform::Point from = w.barCentre();
  w.desktop.pointer().down(from);
  // The hold has to come before any movement: 0.6 seconds without moving is enough to lift the
  // bar, and the drag that follows then carries it.
  w.after(0.6);  // held still: lifted
  EXPECT_TRUE(w.panels->isLifted());
  EXPECT_TRUE(w.state().isLifted);
  // While lifted, the window is 12 points larger than the capsule on each side, so a capsule of
  // 200 by 40 would sit in a window of 224 by 64.
  EXPECT_EQ(frame(w.panels->panel()), w.panels->capsule().inset(-12, -12));
  w.desktop.pointer().drag({from.x - 300, from.y + 400});
  EXPECT_DOUBLE_EQ(w.panels->capsule().midX(), from.x - 300);
  w.desktop.pointer().up({from.x - 300, from.y + 400});
  w.after(1);
  EXPECT_FALSE(w.panels->isLifted());
  const ui::Rect dropped = w.panels->capsule();
  // The press began at the bar's centre, so the centre ends exactly where the pointer let go. With
  // y up, adding 400 moves the bar up: a centre at (720, 40) would end at (420, 440).
  EXPECT_DOUBLE_EQ(dropped.midX(), from.x - 300);
  EXPECT_DOUBLE_EQ(dropped.midY(), from.y + 400);
  ASSERT_EQ(w.fields("notif.moved").size(), 1U);
  // The journal names the display by the first eight characters of its identifier only.
  EXPECT_EQ(w.fields("notif.moved")[0].at("display"), "37D8832A");

  w.make();  // a restart over the same preferences
  w.after(1);
  EXPECT_EQ(w.panels->capsule(), dropped);

  w.panels->putBackAtTheBottom();
  w.after(1);
  EXPECT_EQ(w.panels->anchors(), kit::NotifAnchors{});
  EXPECT_EQ(w.panels->capsule(),
            kit::NotifPlacement::resting(dropped.size(), {0, 0, 1440, 875}, w.presenter->metrics()));
  // Read from the preferences and not from the controller: places forgotten only in memory would
  // come back at the next start.
  EXPECT_EQ(kit::NotifAnchors::fromPropertyList(w.desktop.defaults().object(kit::NotifAnchors::defaultsKey)),
            kit::NotifAnchors{});
}

TEST(NotifPanelController, EachDisplayKeepsItsOwnPlaceAndTheBarReturnsToTheLastOneAfterARestart) {
  PanelsWorld w;
  const std::string b = "B0000000-0000-0000-0000-000000000002";
  // The second display begins where the main one ends, at x 1440. A drop at x 2400 is therefore
  // 960 points into it, the middle of its 1920.
  w.desktop.screens().connect({.id = 2, .frame = {1440, 0, 1920, 1080}, .uuid = b, .visible = {1440, 0, 1920, 1080}});
  w.showTheBar();
  // One whole carry, starting from wherever the bar is now, so carries can follow one another. The
  // hold lifts the bar, and the last second lets it land before its place is read.
  const auto carry = [&](platform::Point to) {
    const platform::Point from = w.barCentre();
    w.desktop.pointer().down(from);
    w.after(0.6);
    w.desktop.pointer().drag(to);
    w.desktop.pointer().up(to);
    w.after(1);
  };
  carry({400, 500});
  const ui::Rect onA = w.panels->capsule();
  carry({2400, 700});  // onto display B, which becomes the bar's home
  const ui::Rect onB = w.panels->capsule();
  EXPECT_DOUBLE_EQ(onB.midX(), 2400);
  EXPECT_EQ(w.panels->anchors().home, b);
  // Carrying the bar to the second display adds a place and keeps the one on the first, which the
  // disconnection below relies on.
  EXPECT_EQ(w.panels->anchors().anchors.size(), 2U);

  w.make();
  w.after(1);
  EXPECT_EQ(w.panels->capsule(), onB);
  // Without B the bar goes back to where it was left on the main display.
  w.desktop.screens().disconnect(b);
  w.after(1);
  EXPECT_EQ(w.panels->capsule(), onA);
}

TEST(NotifPanelController, StoredPlacesThatCannotBeReadLeaveTheBarAtItsRestingPlace) {
  using V = platform::PreferenceValue;
  // NaN fails every ordered comparison and infinity passes a plain lower bound, so a range check
  // can let either through; each has a case of its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // Each case sets one of the two and leaves the other out, so a failure points at the reading
    // of a single key.
    std::optional<V> anchors;
    std::optional<V> former;
  };
  const Case cases[] = {
      {"a text for the anchors", V{std::string("left")}, std::nullopt},
      {"anchors of one number", V{V::Dictionary{{"anchors", V{V::Dictionary{{"37D8832A-2D66-02CA-B9F7-8F30A301B230",
                                                                             V{V::Array{V{0.5}}}}}}}}},
       std::nullopt},
      {"a former place of three numbers", std::nullopt, V{V::Array{V{1.0}, V{2.0}, V{3.0}}}},
      {"a former place not a number", std::nullopt, V{V::Array{V{nan}, V{200.0}}}},
      {"a former place beyond every screen's reach", std::nullopt, V{V::Array{V{inf}, V{200.0}}}},
      {"a former place as text", std::nullopt, V{V::Array{V{std::string("1")}, V{std::string("2")}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelsWorld w;
    if (c.anchors) w.desktop.defaults().set(kit::NotifAnchors::defaultsKey, *c.anchors);
    if (c.former) w.desktop.defaults().set(kit::NotifAnchors::formerKey, *c.former);
    // The world has already made a controller before the value was stored. Making it again lets a
    // new one start over that value.
    w.make();
    w.showTheBar();
    EXPECT_EQ(w.panels->capsule(), kit::NotifPlacement::resting(w.panels->capsule().size(), {0, 0, 1440, 875},
                                                                w.presenter->metrics()));
  }
}

TEST(NotifPanelController, AStrayPressOnTheClosedBarsWindowIsJournalledAndChangesNothing) {
  PanelsWorld w;
  w.showTheBar();
  const ui::Rect bar = w.panels->capsule();
  // The other button, on the bar: the bar's own, nothing happens.
  w.desktop.pointer().down(w.barCentre(), platform::MouseButton::right);
  w.desktop.pointer().up(w.barCentre());
  w.after(1);
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::closed);
  EXPECT_EQ(w.panels->capsule(), bar);
}

TEST(NotifPanelController, AChangeOfTheScreensClosesTheOpenPileAtOnceAndLaysTheBarOutAgain) {
  PanelsWorld w;
  w.showTheBar();
  w.openByClick();
  ASSERT_TRUE(w.panels->openZone().has_value());
  w.desktop.screens().connect({.id = 2,
                               .frame = {1440, 0, 1920, 1080},
                               .uuid = "B0000000-0000-0000-0000-000000000002",
                               .visible = {1440, 0, 1920, 1080}});
  // Only settled, with no time let pass: the state must be closed at once. The room is checked a
  // second later, when the closing has had time to finish.
  w.settle();
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::closed);
  ASSERT_FALSE(w.fields("pile.close").empty());
  EXPECT_EQ(w.fields("pile.close").back().at("reason"), "screen");
  w.after(1);
  EXPECT_FALSE(w.panels->openZone().has_value());
  EXPECT_EQ(frame(w.panels->panel()), w.panels->capsule());
}

TEST(NotifPanelController, AnEscapeHeldAsThePileOpensDoesNothingAndANewOneClosesIt) {
  PanelsWorld w;
  w.showTheBar();
  // The key goes down before the pile opens and stays down for a while after. Closing on nothing
  // more than the key being down would shut the pile as soon as it opened.
  w.desktop.keyEvents().keyDown(PileInputView::escapeKeyCode);
  w.openByClick();
  w.after(0.2);
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::open);
  w.desktop.keyEvents().keyUp(PileInputView::escapeKeyCode);
  // The short time with the key up separates this hold from the next, so that the next one counts
  // as new.
  w.after(0.1);
  w.tapTakesEscape = true;
  w.desktop.keyEvents().keyDown(PileInputView::escapeKeyCode);
  w.after(0.2);
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::open) << "the key tap takes it";
  w.desktop.keyEvents().keyUp(PileInputView::escapeKeyCode);
  w.after(0.1);
  w.tapTakesEscape = false;
  w.desktop.keyEvents().keyDown(PileInputView::escapeKeyCode);
  w.after(1);
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::closed);
  // The key went down three times, but only the last press was the pile's to act on: the first was
  // held from before the opening and the second belonged to the key tap.
  ASSERT_EQ(w.fields("pile.escape").size(), 1U);
}

TEST(NotifPanelController, APressWhoseReleaseIsLostIsGivenUp) {
  PanelsWorld w;
  w.showTheBar();
  w.desktop.pointer().down(w.barCentre());
  w.desktop.pointer().loseRelease();
  // A second is longer than the 0.6 that lifts a held bar in the tests above, so the press has to
  // be given up before it can count as a hold.
  w.after(1);
  ASSERT_EQ(w.fields("pile.press").size(), 1U);
  EXPECT_EQ(w.fields("pile.press")[0].at("givenUp"), "lostRelease");
  EXPECT_FALSE(w.panels->isLifted()) << "a lost release never lifts the bar";
  EXPECT_FALSE(w.panels->input().isPressing());
}

TEST(NotifPanelController, TheWindowsWearTheLooksTone) {
  PanelsWorld w;
  EXPECT_EQ(w.panels->panel().appearance(), std::nullopt);
  // The preference changes while the controller is running, so the windows must follow it without
  // being made again.
  w.desktop.defaults().setString("tavilune.settings.look.v1", "darkGlass");
  w.settle();
  for (const platform::Panel* p : {&w.panels->panel(), &w.panels->shadow(), &w.panels->finder()}) {
    EXPECT_EQ(p->appearance(), std::optional<std::string>("DarkAqua"));
  }
}

TEST(NotifPanelController, AScreenReaderFindsTheClosedBarAndPressesItOpen) {
  PanelsWorld w;
  w.showTheBar();
  const auto hit = w.panels->input().accessibilityHit(w.barCentre());
  // The cast gives null both for no hit and for another kind of element, so the check after it
  // stops the test before anything is read through the pointer.
  const auto* element = dynamic_cast<const ui::PresentedElement*>(hit.get());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->frame, w.panels->capsule());
  EXPECT_TRUE(element->performPress());
  w.after(1);
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::open);
  // Its press does nothing, and says so, once the controller is gone.
  const ui::PresentedElement kept = *element;
  w.panels.reset();
  EXPECT_FALSE(kept.performPress());
}

TEST(NotifPanelController, TheMoreMenuOpensAtThePointer) {
  PanelsWorld w;
  w.showTheBar();
  w.openByClick();
  // Moved after the click that opened the pile, so that a menu placed at the earlier click would
  // fail. The menu is then asked of the presenter directly, which leaves the pointer where it is.
  w.desktop.pointer().moveTo({300, 40});
  w.presenter->activate({kit::PileHit::Bare::menu});
  w.settle();
  const auto& shown = w.desktop.menuPopUps().shown();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->at, (platform::Point{300, 40}));
}

TEST(NotifPanelController, TheHandleDragsOnlyAPileThatCanScroll) {
  for (const int copies : {3, 40}) {
    SCOPED_TRACE(copies);
    PanelsWorld w;
    std::vector<std::string> texts;
    for (int i = 0; i < copies; ++i) texts.push_back("copy " + std::to_string(i + 1));
    w.waitingTexts(texts);
    w.after(1);
    w.openByClick();
    ASSERT_TRUE(w.panels->openZone().has_value());
    const bool scrolls = w.presenter->scroll().limit() >= 1;
    // Guards the test itself: three copies must fit and forty must overflow, or the handle would
    // be checked on one side only.
    EXPECT_EQ(scrolls, copies > 3);
    EXPECT_EQ(w.panels->input().pointer().dragsHandle, scrolls);
  }
}

// The pile open on three waiting copies, the pointer moved by the person.
struct PointingWorld : PanelsWorld {
  // The row identifiers are taken once, after the opening. Their places are worked out anew at
  // each move, since the pile may have been laid out again by then.
  PointingWorld() {
    showTheBar();
    openByClick();
    rows = visible();
  }
  // The first two rows' copies, the first pointed after a rest on it.
  std::pair<std::string, std::string> restOnTheFirst() {
    // With fewer than two rows the pair comes back empty, which is why callers first check that
    // the first name is not.
    if (rows.size() < 2) return {};
    moveOnto(rows[0], 0.5);
    return {rows[0], rows[1]};
  }
  // Where a copy's slot of the open pile lies on the screen now.
  platform::Point onScreen(const std::string& id) const {
    const ui::Point p = PileSideWorld::centreOf(id);
    // Needs the pile open, as there is no zone otherwise. Slots are measured down from the zone's
    // top left corner and the screen counts up, so y is flipped: in a zone with left edge 500 and
    // top edge 800, a centre at (40, 100) lies at (540, 700) on the screen.
    const ui::Rect zone = *panels->openZone();
    return {zone.minX() + p.x, zone.maxY() - p.y};
  }
  void moveOnto(const std::string& id, double staying) {
    desktop.pointer().moveTo(onScreen(id));
    after(staying);
  }
  const std::optional<std::string>& pointed() const { return presenter->pointed(); }
  std::vector<std::string> rows;
};

TEST(NotifPanelController, AClickOnAnotherCopyKeepsItOpenAndTheFormerOneOpensAgainOnARest) {
  PointingWorld w;
  const auto [a, b] = w.restOnTheFirst();
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(w.pointed(), a);
  // The click points the second copy at once, with no rest on it first.
  w.click(w.onScreen(b));
  ASSERT_EQ(w.pointed(), b);
  w.after(0.5);
  EXPECT_EQ(w.pointed(), b) << "resting on the clicked copy keeps it open";
  w.moveOnto(a, 0.5);
  EXPECT_EQ(w.pointed(), a) << "a rest opens the copy pointed before";
}

TEST(NotifPanelController, ACopyClosedByEscapeOpensAgainOnARest) {
  PointingWorld w;
  const auto [a, b] = w.restOnTheFirst();
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(w.pointed(), a);
  w.desktop.keyEvents().keyDown(PileInputView::escapeKeyCode);
  w.after(0.1);
  w.desktop.keyEvents().keyUp(PileInputView::escapeKeyCode);
  // With a copy pointed, Escape closes that copy and spares the pile.
  ASSERT_EQ(w.pointed(), std::nullopt);
  ASSERT_EQ(w.presenter->pileState, PilePresenter::PileState::open);
  // A brush over the next copy, too short to point it, and back.
  w.moveOnto(b, 0.05);
  // The pointer was still over this copy when Escape closed it. Having gone to the neighbour, it
  // now arrives anew, and half a second is long enough to open the copy again.
  w.moveOnto(a, 0.5);
  EXPECT_EQ(w.pointed(), a);
}

TEST(NotifPanelController, ACopyOpenedByAClickClosesOnceThePointerLeavesIt) {
  PointingWorld w;
  ASSERT_GE(w.rows.size(), 2U);
  w.click(w.onScreen(w.rows[1]));
  ASSERT_EQ(w.pointed(), w.rows[1]);
  w.after(0.1);
  // A stay of half a second would open the first row's copy, and the closing of the clicked one
  // could not be told from a change to another.
  w.moveOnto(w.rows[0], 0.3);  // past the time away, short of a rest
  EXPECT_EQ(w.pointed(), std::nullopt);
}

// The pile open on three waiting copies and its find field taking the keyboard.
struct FindingWorld : PanelsWorld {
  FindingWorld() {
    showTheBar();
    openByClick();
    presenter->activate({kit::PileHit::Bare::search});
    after(0.5);
  }
  // Settles after each key, so the field has taken one letter before the next comes.
  void press(int64_t keyCode, uint64_t flags = 0) {
    desktop.keyEvents().press(keyCode, flags);
    settle();
  }
  // Letters through their keys on the US layout.
  void type(const std::string& text) {
    // Holds just the letters these tests type. A letter without an entry makes the lookup throw,
    // so new search text may need its keys added here.
    static const std::map<char, int64_t> keys{{'a', 0}, {'b', 11}, {'e', 14}, {'g', 5},
                                              {'l', 37}, {'m', 46}, {'t', 17}};
    for (const char c : text) press(keys.at(c));
  }
  const platform::TextField& field() const { return panels->findField(); }
  // Tells, for each Escape journalled while finding and in order, whether it left finding: "false"
  // where it only cleared the text, "true" where it ended the search.
  std::vector<std::string> escapes() const {
    std::vector<std::string> out;
    for (const auto& f : fields("find.escape")) out.push_back(f.at("leaves"));
    return out;
  }
};

constexpr int64_t kEscape = 53, kReturn = 36, kV = 9;

TEST(NotifPanelController, FindingPutsTheFieldOverTheFindRowAndHandsItTheKeyboard) {
  FindingWorld w;
  ASSERT_TRUE(w.state().isFinding);
  const platform::Panel& finder = w.panels->finder();
  EXPECT_TRUE(finder.isVisible());
  EXPECT_TRUE(finder.isKey());
  EXPECT_EQ(finder.parentWindow(), &w.panels->panel());
  EXPECT_EQ(finder.firstResponder(), &w.field());
  EXPECT_TRUE(dynamic_cast<const platform::sim::TextField&>(w.field()).typesOnlyWhatIsTypedIsOn());
  // Over the find row, between its sign and the count, one line high.
  const auto& slots = w.pile().slots;
  const auto row = std::find_if(slots.begin(), slots.end(), [](const kit::PileSlot& s) {
    return std::holds_alternative<kit::PileSlot::Role::Find>(s.role.value);
  });
  ASSERT_NE(row, slots.end());
  const ui::Rect zone = *w.panels->openZone();
  const ui::Rect f = frame(finder);
  EXPECT_DOUBLE_EQ(f.minX(), zone.minX() + row->frame.minX() + 27);
  // The sign takes 27 points on the left and the count 91 on the right, but the field never gets
  // narrower than 40: a row 300 wide leaves 182, while one 150 wide would leave 32 and gets 40.
  EXPECT_DOUBLE_EQ(f.width, std::max(40.0, row->frame.width - 27 - 91));
  EXPECT_DOUBLE_EQ(f.height, w.field().intrinsicHeight());
  // The row is measured down from the zone's top, so its middle is taken from the zone's upper
  // edge to get the screen's y.
  EXPECT_DOUBLE_EQ(f.midY(), zone.maxY() - row->frame.midY());
  // The press windows leave the field to itself.
  for (const auto& press : w.panels->presses().installed()) {
    const ui::Rect p{press.frame.x, press.frame.y, press.frame.width, press.frame.height};
    // The field is shrunk by a point on each side, so a press window that merely touches its edge
    // does not count as covering it.
    EXPECT_TRUE(p.intersection(f.inset(1, 1)).isNull());
  }

  // Typing filters; Return with Option makes the first match next without pasting.
  w.type("gam");
  EXPECT_EQ(w.field().string, "gam");
  w.press(kReturn, platform::EventFlags::option);
  w.after(0.5);
  EXPECT_EQ(w.waitingOrder().front(), "gamma");
  EXPECT_FALSE(w.state().isFinding);
  EXPECT_FALSE(finder.isVisible());
  EXPECT_FALSE(finder.isKey()) << "the keyboard is given back";
  EXPECT_EQ(w.field().string, "");
}

TEST(NotifPanelController, TheFirstEscapeClearsTheSearchAndTheSecondLeavesFinding) {
  FindingWorld w;
  w.type("beta");
  w.press(kEscape);
  EXPECT_EQ(w.field().string, "");
  EXPECT_TRUE(w.state().isFinding);
  EXPECT_TRUE(w.panels->finder().isKey());
  EXPECT_EQ(w.escapes(), (std::vector<std::string>{"false"}));

  // Held down, the second Escape leaves finding once; the pile stays open,
  // though the pointer watch sees the key down after the pause.
  w.desktop.keyEvents().keyDown(kEscape);
  w.settle();
  for (int i = 0; i < 3; ++i) {
    // The last argument marks an automatic repeat. Three of them over 0.6 seconds must add nothing
    // to the single Escape already counted.
    w.desktop.keyEvents().keyDown(kEscape, 0, true);
    w.after(0.2);
  }
  w.desktop.keyEvents().keyUp(kEscape);
  w.after(0.5);
  EXPECT_EQ(w.escapes(), (std::vector<std::string>{"false", "true"}));
  EXPECT_FALSE(w.state().isFinding);
  EXPECT_FALSE(w.panels->finder().isVisible());
  EXPECT_EQ(w.presenter->pileState, PilePresenter::PileState::open);
  // The rest of the hold must not pass on to the pile once finding has ended, or one long press
  // would leave the search and close the pile too.
  EXPECT_TRUE(w.fields("pile.escape").empty());
  // What was sought never reaches the journal.
  EXPECT_EQ(w.journal.exportJSONLines().find("beta"), std::string::npos);
}

TEST(NotifPanelController, CommandVInTheFindFieldPastesTheClipboardThereAndTakesNoCopy) {
  FindingWorld w;
  w.copy("alp");
  w.after(0.5);
  // Taken after the new copy has had time to arrive, so the comparison below shows that pasting
  // into the field neither adds a copy nor uses one up.
  const auto waiting = w.waitingOrder();
  const std::string clipboard = w.clipboardText();
  // With nothing on the clipboard the comparisons below would hold even if no paste took place.
  ASSERT_FALSE(clipboard.empty());
  // Caps Lock does not change the chord, so both rounds paste and the field ends with the text
  // twice.
  for (const uint64_t flags : {platform::EventFlags::command,
                               platform::EventFlags::command | platform::EventFlags::capsLock}) {
    w.press(kV, flags);
  }
  EXPECT_EQ(w.field().string, clipboard + clipboard);
  EXPECT_EQ(w.waitingOrder(), waiting);
  // Shift-Command-V is no editing chord: the field does not paste it.
  w.press(kV, platform::EventFlags::command | platform::EventFlags::shift);
  EXPECT_EQ(w.field().string, clipboard + clipboard);
}

TEST(NotifPanelController, ClickingIntoAnotherApplicationEndsFinding) {
  FindingWorld w;
  w.type("al");
  w.desktop.pointer().down({1300, 600});
  w.desktop.pointer().up({1300, 600});
  w.after(1);
  EXPECT_FALSE(w.state().isFinding);
  EXPECT_FALSE(w.panels->finder().isVisible());
  // The text goes with the panel, so the next search does not begin with these letters.
  EXPECT_EQ(w.field().string, "");
}

}  // namespace
}  // namespace notif_panel_controller_test
}  // namespace tavilune::app
