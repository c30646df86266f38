/*
 * Pins down the frames, stacking order and labels that PileLayout::make produces for a given
 * PileScene, using the standard metrics and a fake text measurer so that the expected numbers can
 * be worked out by hand. The usual path is to fill in a scene, pass it through the fixture's lay,
 * and look up the resulting slots by id. y grows downward from the top of the 44-high bar, so a
 * pile that opens upward has negative y values. Within one test the scene is often changed and
 * laid out again.
 */
#include "kit/Interface/pile_layout.h"

#include <gtest/gtest.h>

#include "ui/fake_text_measurer.h"

namespace tavilune::kit {
namespace pile_layout_test {
namespace {

using Side = NotifPlacement::Side;
using Landing = PileScene::Carry::Landing;
using Role = PileSlot::Role;

const PileMetrics& metrics() {
  return PileMetrics::standard();
}

// The id is "c" followed by the number, so copy(4) is found as "c4". Leaving out the app gives an
// item without a source, which matters for its opened height.
PileItem copy(int64_t number, std::optional<std::string> app = std::nullopt,
              std::string title = "t") {
  return {"c" + std::to_string(number), number, ItemKind::text, std::move(title), std::move(app)};
}

// Numbers run upward from `from`: rows(2, 3) holds c2, c3 and c4, nearest the bar first. The count
// must not be negative, because the cast for reserve would turn it into a huge size.
std::vector<PileRow> rows(int64_t from, int64_t count) {
  std::vector<PileRow> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int64_t n = from; n < from + count; ++n) made.emplace_back(copy(n));
  return made;
}

class PileLayoutTest : public ::testing::Test {
 protected:
  // Supplies only the measurer and leaves the other services at their defaults; tests that need a
  // forwardSlots callback or their own listed commands call PileLayout::make directly.
  PileLayout lay(const PileScene& scene) const {
    return PileLayout::make(scene, metrics(), {measurer});
  }

  // The reference points into the layout's own slots, so the layout must outlive it and must not
  // be reassigned while it is in use.
  static const PileSlot& slot(const PileLayout& layout, std::string_view id) {
    for (const auto& each : layout.slots) {
      if (each.id == id) return each;
    }
    ADD_FAILURE() << "no slot " << id;
    // ADD_FAILURE does not end the test, so something must still be returned; being static, this
    // slot outlives the call.
    static const PileSlot none{.id = "", .role = {Role::Rim{}}};
    return none;
  }
  // Checks for absence go through here, since slot would record a failure for a missing id.
  static bool has(const PileLayout& layout, std::string_view id) {
    for (const auto& each : layout.slots) {
      if (each.id == id) return true;
    }
    return false;
  }
  static std::vector<std::string> ids(const PileLayout& layout) {
    std::vector<std::string> made;
    for (const auto& each : layout.slots) made.push_back(each.id);
    return made;
  }

  ui::FakeTextMeasurer measurer;
};

TEST_F(PileLayoutTest, AnEmptySceneHasOnlyTheLidWithItsMenu) {
  const auto layout = lay(PileScene{});
  ASSERT_EQ(layout.slots.size(), 1u);
  const auto& lid = layout.slots[0];
  // With no cards the inset is farInset alone, 5, so the width is 420 - 10 = 410. The lid gap and
  // height give y = -(7 + 32) = -39.
  EXPECT_EQ(lid.frame, (ui::Rect{5, -39, 410, 32}));
  EXPECT_EQ(lid.targets.back().hit, PileHit{PileHit::Bare::menu});
  EXPECT_EQ(lid.targets.size(), 4u);
  EXPECT_EQ(layout.maxScroll, 0);
  EXPECT_EQ(layout.reach, 39);
  EXPECT_TRUE(lid.farSideUp);
}

TEST_F(PileLayoutTest, PlacesStackOutwardFromTheBarOnEitherSide) {
  PileScene scene;
  scene.rows = rows(2, 3);
  struct Expected {
    std::string id;
    ui::Rect frame;
    double z;
    int64_t place;
    PileElevation elevation;
  };
  // Each piece starts where the one before ends: c2 at -(5 + 38) = -43, c3 at -43 - 5 - 36 = -84,
  // c4 at -84 - 5 - 34 = -123, the lid at -123 - 7 - 32 = -162. The lid's inset is that of the
  // last place used plus farInset, 18 + 5 = 23.
  const Expected up[] = {
      {"c2", {7, -43, 406, 38}, 29, 1, PileElevation::near},
      {"c3", {13, -84, 394, 36}, 28, 2, PileElevation::near},
      {"c4", {18, -123, 384, 34}, 27, 3, PileElevation::far},
      {"lid", {23, -162, 374, 32}, 5, 0, PileElevation::near},
  };
  auto layout = lay(scene);
  EXPECT_EQ(layout.reach, 162);
  EXPECT_FALSE(has(layout, "more") || has(layout, "between"));
  for (const auto& e : up) {
    const auto& s = slot(layout, e.id);
    EXPECT_EQ(s.frame, e.frame) << e.id;
    EXPECT_EQ(s.z, e.z) << e.id;
    EXPECT_EQ(s.place, e.place) << e.id;
    EXPECT_EQ(s.elevation, e.elevation) << e.id;
  }
  EXPECT_DOUBLE_EQ(slot(layout, "c3").radius, 0.39 * 36);
  EXPECT_EQ(slot(layout, "c3").hit, (PileHit{PileHit::Place{"c3"}}));

  // Opening downward mirrors the pile about the bar, y becoming 44 - y - height: c2 moves from -43
  // to 44 + 43 - 38 = 49. The reach is a distance, so it stays the same.
  scene.side = Side::down;
  layout = lay(scene);
  EXPECT_EQ(slot(layout, "c2").frame, (ui::Rect{7, 49, 406, 38}));
  EXPECT_EQ(slot(layout, "lid").frame, (ui::Rect{23, 174, 374, 32}));
  EXPECT_EQ(layout.reach, 162);
  EXPECT_FALSE(slot(layout, "c2").farSideUp);
}

TEST_F(PileLayoutTest, TheMoreCardStandsForTheRowsBeyondThePlaces) {
  PileScene scene;
  scene.rows = rows(2, 10);
  const auto layout = lay(scene);
  // Ten rows less four places leaves six, which is both the furthest scroll and the number on the
  // more card.
  EXPECT_EQ(layout.maxScroll, 6);
  EXPECT_EQ(slot(layout, "c5").frame, (ui::Rect{22, -160, 376, 32}));
  const auto& more = slot(layout, "more");
  EXPECT_EQ(more.frame, (ui::Rect{27, -192, 366, 26}));
  EXPECT_EQ(more.role, (Role{Role::More{6, "6 copies"}}));
  ASSERT_EQ(more.targets.size(), 2u);
  // Buttons are packed from the right: the card ends at 27 + 366 = 393, less the inset of 3 is
  // 390, so the menu spans 368 to 390 and search 346 to 368.
  EXPECT_EQ(more.targets[0], (PileTarget{PileHit{PileHit::Bare::search}, {346, -190, 22, 22}}));
  EXPECT_EQ(more.targets[1], (PileTarget{PileHit{PileHit::Bare::menu}, {368, -190, 22, 22}}));
  // Rim n is inset by 6n and reaches 3n beyond the card: rim 3 has x = 27 + 18 = 45 and y = -192 -
  // 9 = -201. The lid has to clear that rim, hence -201 - 7 - 32 = -240.
  EXPECT_EQ(slot(layout, "more#rim3").frame, (ui::Rect{45, -201, 330, 14}));
  EXPECT_EQ(slot(layout, "more#rim1").frame, (ui::Rect{33, -195, 354, 14}));
  const auto& lid = slot(layout, "lid");
  EXPECT_EQ(lid.frame.y, -240);
  // The more card already holds the menu button, so the lid must not repeat it.
  for (const auto& target : lid.targets) EXPECT_NE(target.hit, PileHit{PileHit::Bare::menu});
  EXPECT_EQ(layout.reach, 240);
}

TEST_F(PileLayoutTest, CopiesScrolledPastAreCoveredCardsThenAPill) {
  PileScene scene;
  scene.rows = rows(2, 10);
  scene.scroll = 2;
  auto layout = lay(scene);
  EXPECT_FALSE(has(layout, "between"));
  // The two covered cards show 6 and 5, which pushes the first open card out by 11, from -43 to
  // -54. The covered ones then step back toward the bar, at -48 and -43.
  EXPECT_EQ(slot(layout, "c4").frame, (ui::Rect{7, -54, 406, 38}));
  const auto& nearest = slot(layout, "c3");  // the row just before the window
  EXPECT_EQ(nearest.frame, (ui::Rect{11, -48, 398, 38}));
  EXPECT_EQ(nearest.showing, 6);
  EXPECT_EQ(nearest.level, 2);
  EXPECT_EQ(slot(layout, "c2").frame, (ui::Rect{15, -43, 390, 38}));
  EXPECT_EQ(slot(layout, "c2").showing, 5);

  scene.scroll = 5;
  // Replaces the slots that `nearest` refers to, so that reference must not be read after this.
  layout = lay(scene);
  const auto& pill = slot(layout, "between");
  // Five rows, c2 to c6, are scrolled past, more than the three that covered cards may stand for.
  // The words measure 78.75, rounded up to 79; padding of 18 and 2 more make the width 99.
  EXPECT_EQ(pill.role, (Role{Role::Between{2, 6}}));
  // "2–6 · 5 between": 15 characters at 5.25 points.
  EXPECT_EQ(pill.frame, (ui::Rect{26, -25, 99, 20}));
  EXPECT_EQ(pill.outset, 3);
  // The covered cards show 6 + 5 + 4 = 15 in all. From the bar outward that is gap 5, pill 20, gap
  // 5, covered 15 and card 38, which puts c7 at -83.
  EXPECT_EQ(slot(layout, "covered3").frame.y, -83 + 15);
  EXPECT_TRUE(has(layout, "covered1") && has(layout, "covered2"));
  EXPECT_EQ(slot(layout, "c7").frame.y, -83);
}

TEST_F(PileLayoutTest, ADeckHasTwoRimsAndRoomAfterIt) {
  PileScene scene;
  scene.rows = {PileRow{copy(2)},
                PileRow{PileDeck{{copy(3, "A"), copy(4, "A"), copy(5, "A")}, "A"}},
                PileRow{copy(6)}};
  const auto layout = lay(scene);
  const auto& deck = slot(layout, "deck:c3");
  EXPECT_EQ(deck.frame, (ui::Rect{13, -84, 394, 36}));
  EXPECT_EQ(deck.hit, (PileHit{PileHit::Deck{"deck:c3"}}));
  EXPECT_EQ(slot(layout, "deck:c3#rim2").frame, (ui::Rect{25, -90, 370, 14}));
  EXPECT_EQ(slot(layout, "deck:c3#rim1").frame, (ui::Rect{19, -87, 382, 14}));
  EXPECT_EQ(slot(layout, "deck:c3#rim2").level, 4);
  // The room after a deck is 6, exactly what its two rims show, so the gap of 5 is measured from
  // the outermost rim at -90.
  EXPECT_EQ(slot(layout, "c6").frame.y, -90 - 5 - 34);
}

TEST_F(PileLayoutTest, AnOpenedDeckGetsOneNamePill) {
  const PileDeck deck{{copy(3, "Mail"), copy(4, "Mail"), copy(5, "Mail")}, "Mail"};
  PileScene scene;
  // Both opened rows carry the whole deck beside their own item, yet only the first of them may
  // bring a name pill.
  scene.rows = {PileRow{copy(2)}, PileRow{deck.items[0], deck}, PileRow{deck.items[1], deck}};
  const auto layout = lay(scene);
  const auto& name = slot(layout, "name:deck:c3");
  // "3 from Mail · 3–5": 17 characters at 5.25 points, then the chevron.
  EXPECT_EQ(name.frame, (ui::Rect{26, -68, 18 + 90 + 5 + 9 + 2, 20}));
  // Halfway between c2 at 29 and c3 at 28, so the pill stacks between its neighbours.
  EXPECT_EQ(name.z, 28.5);
  EXPECT_EQ(slot(layout, "c3").frame.y, -68 - 5 - 36);
  EXPECT_EQ(ids(layout).size(), 5u);  // no second name pill for c4
}

TEST_F(PileLayoutTest, ThePointedCopyOpensWithItsLinesSourceAndActions) {
  struct Case {
    PileItem item;
    double height;
  };
  // The base height of 85 covers one text line and a source line. Without an app the source line's
  // 16 goes, leaving 69; the long text is held to six lines of 19, giving 114 + 50 = 164.
  const Case cases[] = {
      {copy(2), 69},
      {copy(2, "Notes"), 85},
      {copy(2, std::nullopt, std::string(400, 'x')), 6 * 19 + 85 - 19 - 16},
  };
  for (const auto& c : cases) {
    PileScene scene;
    scene.rows = {PileRow{c.item}, PileRow{copy(3)}};
    scene.pointed = "c2";
    const auto layout = lay(scene);
    const auto& opened = slot(layout, "c2");
    EXPECT_EQ(opened.frame, (ui::Rect{7, -5 - c.height, 406, c.height}));
    EXPECT_EQ(opened.z, 45);
    EXPECT_EQ(opened.elevation, PileElevation::pointed);
    EXPECT_EQ(opened.hit, (PileHit{PileHit::Card{"c2"}}));
    EXPECT_EQ(opened.targets,
              PileLayout::actionTargets(measurer, c.item, -5, 420 - 7 - 6, metrics()));
    // Opening a card pushes the later ones outward instead of covering them: with a height of 69,
    // c3 lands at -5 - 69 - 5 - 36 = -115.
    EXPECT_EQ(slot(layout, "c3").frame.y, -5 - c.height - 5 - 36);
  }
}

TEST_F(PileLayoutTest, TheSplitChooserGrowsWithItsPieces) {
  struct Case {
    std::size_t pieces;
    double height;
  };
  // The height is a foot of 40 plus 27 for each row, with at most five rows shown: 67 for one
  // piece, 94 for two, and 40 + 135 = 175 for nine. The number of targets does not grow with the
  // pieces.
  for (const auto& c : {Case{1, 67}, Case{2, 94}, Case{9, 175}}) {
    PileScene scene;
    scene.rows = rows(2, 1);
    scene.pointed = "c2";
    scene.split = PileScene::Split{SplitAt::line, std::vector<std::string>(c.pieces, "p")};
    const auto layout = lay(scene);
    const auto& card = slot(layout, "c2");
    EXPECT_EQ(card.frame, (ui::Rect{7, -5 - c.height, 406, c.height}));
    EXPECT_TRUE(card.role.is<Role::Splitting>());
    EXPECT_EQ(card.targets.size(), 4u);
  }
}

TEST_F(PileLayoutTest, CarryingARowOpensAnEmptyPlaceWhereItWouldLand) {
  PileScene scene;
  scene.rows = rows(2, 5);
  scene.carry =
      PileScene::Carry{PileRow{copy(2)}, 1, ui::Point{40, -120}, std::nullopt, Landing::place};
  const auto layout = lay(scene);
  struct Expected {
    std::string id;
    double y;
    std::string seat;
    bool changes;
  };
  // The carried c2 leaves its row and an empty place opens at index 1, so c3 moves up to seat 2
  // while c4 and c5 keep theirs. Places are evenly sized while carrying: 10 + 36 = 46 from one to
  // the next.
  const Expected expected[] = {{"c3", -46, "2", true},
                               {"empty", -92, "3", false},
                               {"c4", -138, "4", false},
                               {"c5", -184, "5", false}};
  for (const auto& e : expected) {
    const auto& s = slot(layout, e.id);
    EXPECT_EQ(s.frame, (ui::Rect{7, e.y, 406, 36})) << e.id;
    EXPECT_EQ(s.seat, e.seat) << e.id;
    EXPECT_EQ(s.changes, e.changes) << e.id;
    EXPECT_EQ(s.place, 1) << e.id;
  }
  EXPECT_EQ(slot(layout, "c4").elevation, PileElevation::near);
  const auto& carried = slot(layout, "carried");
  // The carry's point becomes the card's top left corner, and z 100 keeps the card above the rest.
  EXPECT_EQ(carried.frame, (ui::Rect{40, -120, 406, 36}));
  EXPECT_EQ(carried.seat, "3");
  EXPECT_EQ(carried.z, 100);
  EXPECT_EQ(layout.slots.back().id, "carried");
  EXPECT_FALSE(has(layout, "lid") || has(layout, "between") || has(layout, "c2"));
  EXPECT_EQ(slot(layout, "more").role, (Role{Role::More{1, "1 copy"}}));
  EXPECT_FALSE(layout.capsule.seat.has_value());
}

TEST_F(PileLayoutTest, ACarryAimedBeyondThePlacesMakesNoEmptyPlace) {
  PileScene scene;
  scene.rows = rows(2, 6);
  // Index 4 lies just past the four places, 0 to 3, so there is nowhere to open a gap and no seat
  // to promise.
  scene.carry =
      PileScene::Carry{PileRow{copy(7)}, 4, ui::Point{0, -300}, std::nullopt, Landing::place};
  const auto layout = lay(scene);
  EXPECT_FALSE(has(layout, "empty"));
  EXPECT_FALSE(slot(layout, "carried").seat.has_value());
}

TEST_F(PileLayoutTest, CarryingOntoTheBarNumbersTheRowsAsIfItWereNext) {
  PileScene scene;
  scene.rows = {PileRow{copy(5)}, PileRow{copy(6)}, PileRow{copy(7)}};
  scene.nextRow = PileRow{copy(4)};
  // Landing on the bar makes c7 the next copy with number 4. The former next copy, c4, drops into
  // the first place as 5, and the rows behind it each move back by one.
  scene.carry =
      PileScene::Carry{PileRow{copy(7)}, 0, ui::Point{0, 10}, std::nullopt, Landing::notif};
  const auto layout = lay(scene);
  EXPECT_EQ(layout.capsule.seat, "4");
  EXPECT_TRUE(layout.capsule.takes);
  EXPECT_EQ(slot(layout, "c4").seat, "5");
  EXPECT_EQ(slot(layout, "c4").frame.y, -46);
  EXPECT_EQ(slot(layout, "c5").seat, "6");
  EXPECT_EQ(slot(layout, "c6").seat, "7");
  EXPECT_EQ(slot(layout, "carried").seat, "4");
  EXPECT_FALSE(has(layout, "more"));

  // With no landing the preview is withdrawn: the rows and the carried card show the numbers they
  // already had.
  scene.carry->landing = Landing::nowhere;
  const auto nowhere = lay(scene);
  EXPECT_FALSE(nowhere.capsule.takes);
  EXPECT_EQ(slot(nowhere, "c5").seat, "5");
  EXPECT_FALSE(slot(nowhere, "c5").changes);
  EXPECT_EQ(slot(nowhere, "carried").seat, "7");
}

TEST_F(PileLayoutTest, ADropFromAnotherApplicationMovesEveryRowBack) {
  PileScene scene;
  scene.rows = rows(2, 2);
  const PileItem dropped{"drop", 0, ItemKind::link, "https://example.org"};
  // A drop has no row of its own, so nothing is taken out of the pile and each row moves back by
  // one seat.
  scene.carry = PileScene::Carry{std::nullopt, 0, ui::Point{0, -50}, dropped, Landing::place};
  const auto layout = lay(scene);
  EXPECT_EQ(slot(layout, "empty").role, (Role{Role::Empty{dropped}}));
  EXPECT_EQ(slot(layout, "empty").seat, "2");
  EXPECT_EQ(slot(layout, "c2").seat, "3");
  EXPECT_EQ(slot(layout, "c3").seat, "4");
  EXPECT_EQ(slot(layout, "carried").role, (Role{Role::Carried{PileRow{dropped}}}));
}

TEST_F(PileLayoutTest, FindingShowsTheMatchesTheFindFieldAndALidWithoutMenu) {
  PileScene scene;
  scene.rows = rows(2, 9);
  // Scroll and pointed are set on purpose: while finding, the scroll is ignored and the pointed
  // match keeps its closed height, as the find field's position below shows.
  scene.scroll = 3;
  scene.find = PileScene::Find{{copy(4), copy(8)}, 2};
  scene.pointed = "c4";
  const auto layout = lay(scene);
  EXPECT_EQ(layout.maxScroll, 0);
  EXPECT_FALSE(has(layout, "more") || has(layout, "between") || has(layout, "covered1"));
  const auto& found = slot(layout, "c4");
  EXPECT_EQ(found.level, 0);
  ASSERT_EQ(found.targets.size(), 1u);
  EXPECT_EQ(found.targets[0], (PileTarget{PileHit{PileHit::Action{CardAction::setAsNext, "c4"}},
                                          {321, -36, 86, 24}}));
  const auto& find = slot(layout, "find");
  // Two matches fill places ending at -84, then a gap of 6 and a height of 26 give -116. The inset
  // is the second place's 13 plus 5.
  EXPECT_EQ(find.frame, (ui::Rect{18, -116, 384, 26}));
  EXPECT_EQ(find.targets,
            (std::vector<PileTarget>{{PileHit{PileHit::Bare::findClose}, {377, -114, 22, 22}}}));
  const auto& lid = slot(layout, "lid");
  EXPECT_EQ(lid.frame.y, -155);
  for (const auto& target : lid.targets) EXPECT_NE(target.hit, PileHit{PileHit::Bare::menu});
}

TEST_F(PileLayoutTest, HoveredAndDraggedOutCards) {
  PileScene scene;
  scene.rows = rows(2, 3);
  scene.hovered = "c3";
  scene.draggedOut = "c4";
  const auto layout = lay(scene);
  // Hovering raises the card above the others, and it also moves to the end of the slot list.
  EXPECT_EQ(slot(layout, "c3").z, 48);
  EXPECT_EQ(slot(layout, "c3").elevation, PileElevation::pointed);
  EXPECT_EQ(slot(layout, "c4").opacity, 0.45);
  EXPECT_EQ(slot(layout, "c4").elevation, PileElevation::none);
  EXPECT_EQ(layout.slots.back().id, "c3");
}

TEST_F(PileLayoutTest, ThePileHandsOnExactlyWhatTheChoosersAnswer) {
  PileScene scene;
  scene.rows = rows(2, 3);
  scene.forward =
      ForwardChooser::make({{1, "a"}}, FillDirection::grid, 3, 0, ForwardTarget::sheet, {});
  EXPECT_EQ(ids(lay(scene)), (std::vector<std::string>{"forward.land", "forward.head"}));

  std::vector<std::tuple<bool, double, double, double>> asked;
  PileLayout::Services services{measurer};
  // The callback reads scene.forward through a reference, so it may run only while that holds a
  // chooser.
  services.forwardSlots = [&](const ForwardChooser& chooser, bool up, double x, double width,
                              double notifHeight, const ForwardLayout::Metrics& forwardMetrics) {
    EXPECT_EQ(chooser, *scene.forward);
    EXPECT_EQ(forwardMetrics, ForwardLayout::Metrics{});
    asked.emplace_back(up, x, width, notifHeight);
    PileLayout::ChooserSlots made;
    made.slots = {
        {.id = "forward.land", .role = {Role::Forward{chooser, ForwardPart::land}}, .z = 9},
        {.id = "forward.head", .role = {Role::Forward{chooser, ForwardPart::head}}, .z = 1}};
    made.reach = 123;
    return made;
  };
  const auto forward = PileLayout::make(scene, metrics(), services);
  // A single entry also proves that the callback ran exactly once, with the bar's open width of
  // 420 and its height of 44.
  EXPECT_EQ(asked, (std::vector<std::tuple<bool, double, double, double>>{{true, 0, 420, 44}}));
  EXPECT_EQ(ids(forward), (std::vector<std::string>{"forward.land", "forward.head"}));
  EXPECT_EQ(forward.reach, 123);
  EXPECT_TRUE(forward.slots[0].farSideUp);

  scene.forward.reset();
  scene.shapes = ShapeChoice{PasteShape::withCommas, 3, {"a", "b"}, false};
  // Built directly with the same scene and capsule, to show that make passes the chooser's slots
  // and reach on unchanged.
  const auto chooser = PileLayout::shapeSlots(measurer, *scene.shapes, scene,
                                              PileLayout::capsuleFor(scene, metrics()), metrics());
  const auto shapes = PileLayout::make(scene, metrics(), services);
  EXPECT_EQ(ids(shapes), (std::vector<std::string>{"land", "lid"}));
  EXPECT_EQ(shapes.slots, chooser.slots);
  EXPECT_EQ(shapes.reach, chooser.reach);
  EXPECT_EQ(shapes.maxScroll, 0);

  scene.travel = 60;  // pulled: the chooser's lid is pressed toward the bar and fades
  const auto pulled = PileLayout::make(scene, metrics(), services);
  EXPECT_GT(slot(pulled, "lid").frame.y, slot(shapes, "lid").frame.y);
  EXPECT_LT(slot(pulled, "lid").opacity, 1);
  scene.travel.reset();
  scene.carry = PileScene::Carry{PileRow{copy(2)}, 0, std::nullopt, std::nullopt, Landing::place};
  // While a copy is carried the chooser steps aside.
  const auto carrying = PileLayout::make(scene, metrics(), services);
  EXPECT_TRUE(has(carrying, "empty"));
  EXPECT_FALSE(has(carrying, "land"));
}

TEST_F(PileLayoutTest, TheLidOffersTheListedCommandsItIsGiven) {
  PileLayout::Services services{measurer};
  // The given list replaces the default commands; the menu button is added to it, so an empty list
  // still leaves one target.
  services.listed = {LidCommand::destinationMode};
  const auto layout = PileLayout::make(PileScene{}, metrics(), services);
  ASSERT_EQ(layout.slots[0].targets.size(), 2u);
  EXPECT_EQ(layout.slots[0].targets[0].hit,
            (PileHit{PileHit::Command{LidCommand::destinationMode}}));
  services.listed.clear();
  EXPECT_EQ(PileLayout::make(PileScene{}, metrics(), services).slots[0].targets.size(), 1u);
}

TEST_F(PileLayoutTest, PullingTheColumnPressesItTowardTheBar) {
  PileScene scene;
  scene.rows = rows(2, 3);
  scene.travel = 100;
  const auto layout = lay(scene);
  // A pull of 100 leaves c2 alone, as it already lies within that distance, while c4 and the lid,
  // otherwise at -123 and -162, are held at -100.
  EXPECT_EQ(slot(layout, "c2").frame.y, -43);
  EXPECT_EQ(slot(layout, "c4").frame.y, -100 - 34 + 34);
  EXPECT_EQ(slot(layout, "lid").frame.y, -100);
  EXPECT_EQ(slot(layout, "lid").opacity, 0);
  // The end zone grows in proportion to the pull, up to 108 at 160: here it is 67.5.
  EXPECT_EQ(layout.capsule.zone, 100 * 108 / 160.0);
}

TEST_F(PileLayoutTest, LinesAreCountedBetweenOneAndTheMost) {
  struct Case {
    std::string text;
    double width;
    double size;
    int64_t most;
    int64_t bold;
    int64_t lines;
  };
  // At size 13 a character measures 6.5, so ten fit in a width of 65: 30 characters take three
  // lines, and 100 would take ten but stop at six. The result is never below one here, even when
  // the most is 0 or there is no width.
  const Case cases[] = {
      {"", 100, 13, 6, 0, 1},
      {"words", 0, 13, 6, 0, 1},
      {"words", -5, 13, 6, 0, 1},
      {std::string(100, 'x'), 65, 13, 6, 0, 6},
      {std::string(30, 'x'), 65, 13, 6, 0, 3},
      {std::string(30, 'x'), 65, 13, 0, 0, 1},
      {"words", 100, 0, 6, 0, 1},  // a zero line height
      {"ab", 100, 13, 6, 99, 1},
      // A prefix ending inside a surrogate pair keeps the pair whole.
      {"a\U0001F600b", 100, 13, 6, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PileLayout::lines(measurer, c.text, c.width, c.size, c.most, c.bold), c.lines)
        << c.text;
  }
}

TEST_F(PileLayoutTest, ALidCardIsBuiltByHandAndCountsAsGlass) {
  PileScene scene;
  scene.waiting = 3;
  scene.explainedWords = PileLayout::explanation(LidCommand::pasteAll, scene.waiting);
  auto layout = lay(scene);
  // The card is added after make has returned, so glassSurfaces has to count from the slots as
  // they stand when it is called.
  layout.slots.push_back({.id = "lidCard",
                          .role = {Role::LidCard{LidCommand::pasteAll}},
                          .frame = {5, -120, 410, 60},
                          .z = 8});
  EXPECT_EQ(layout.glassSurfaces(), 3);
  EXPECT_EQ(scene.explainedWords->bold, "Paste All");
}

}  // namespace
}  // namespace pile_layout_test
}  // namespace tavilune::kit
