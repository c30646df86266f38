// Reviewed pictures of the open pile's cards, its shadows and the drag
// picture, light and dark at 2×.
#include <gtest/gtest.h>

#include "kit/Interface/card_view.h"
#include "kit/Interface/drag_piece.h"
#include "kit/Interface/glass_look.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/testing/sample_pile.h"
#include "kit/Interface/pile_shadows.h"
#include "ui/pango_text_measurer.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace card_goldens_test {
namespace {

using Role = PileSlot::Role;
using testing::numberedCopy;
using ui::ColorScheme;

const ui::testing::Goldens kGoldens("kit/Interface/goldens");
const PileMetrics& M() { return PileMetrics::standard(); }
// The measurer is built on the first call and then shared by the layouts, targets and cards in
// these tests, so boxes and drawn text are measured alike.
const ui::PangoTextMeasurer& pango() {
  static const ui::PangoTextMeasurer m;
  return m;
}

constexpr ColorScheme kSchemes[] = {ColorScheme::Light, ColorScheme::Dark};

// The name picks the stored picture: "cards-pills" gives "cards-pills-light" and
// "cards-pills-dark". Changing the suffix would cut the tests off from the pictures already
// stored.
std::string named(const std::string& name, ColorScheme scheme) {
  return name + "-" + (scheme == ColorScheme::Dark ? "dark" : "light");
}

RGBA backdrop(ColorScheme scheme) {
  return scheme == ColorScheme::Dark ? RGBA(46, 48, 54, 1) : RGBA(226, 229, 234, 1);
}

// Sets the matter as well as the look, so the sheets do not depend on the default of either key.
ui::Environment solid(ColorScheme scheme) {
  ui::Environment env;
  env.colorScheme = scheme;
  env.set<GlassMatterKey>(GlassMatter::solid);
  env.set<GlassLookKey>(GlassLook::solid());
  return env;
}

// The radius follows the frame's height by a fixed ratio. Opened cards, pills, lids and rims have
// radii of their own and set them after this call. The id is the same for each slot, which is
// enough because a sheet draws each card as a view of its own.
PileSlot slotOf(Role role, ui::Rect frame, int64_t place = 1, int64_t level = 0) {
  return PileSlot{.id = "s", .role = std::move(role), .frame = frame, .level = level, .place = place,
                  .radius = M().places.radiusRatio * frame.height};
}

// The cards one under another, each at its own inset from the bar's edge.
void expectSheet(const std::string& name, const std::vector<std::pair<PileSlot, PileFace>>& cards, double width = 440,
                 ui::Environment (*environment)(ColorScheme) = solid) {
  // The rows are rebuilt for each scheme because the stack below takes them over by move.
  for (const auto scheme : kSchemes) {
    std::vector<ui::Node> rows;
    // One gap of 16 to start with and one more per card. Cards of 123, 85 and 85 give 16 + 139 +
    // 101 + 101 = 357, which leaves 32 beyond the cards and the two gaps between them.
    double height = 16;
    for (const auto& [slot, face] : cards) {
      // The left padding puts the card at its frame's minX, which matters because cards work out
      // their columns from that inset. The frame's y plays no part, as the stack sets the height
      // at which a card lies.
      rows.push_back(ui::view(CardView(slot, face, std::nullopt, M(), pango()))
                         .frame(slot.frame.width, slot.frame.height, ui::Alignment::topLeading())
                         .padding({0, slot.frame.minX(), 0, 0})
                         .frame(width, std::nullopt, ui::Alignment::leading()));
      height += slot.frame.height + 16;
    }
    const ui::Node root =
        ui::ZStack({ui::Fill(ui::Shape::rectangle(), backdrop(scheme)), ui::VStack(std::move(rows), 16)});
    kGoldens.expect(root, environment(scheme), {width, height}, named(name, scheme));
  }
}

TEST(CardGolden, PlaceRows) {
  PileItem done = numberedCopy("Ada Lovelace, 12 Analytical Row", 2);
  done.isDone = true;
  PileDeck deck;
  // Four copies, numbered 12 to 15, make the deck that is drawn one level in. The frames narrow
  // with the level but stay centred on a bar 420 wide: 7 + 406 + 7, 13 + 394 + 13 and 18 + 384 +
  // 18.
  for (int64_t n = 12; n <= 15; ++n) deck.items.push_back(numberedCopy("Deck copy", n));
  deck.place = "Mail";
  PileSlot seated = slotOf({Role::Place{PileRow{numberedCopy("Charles Babbage", 9)}}}, {7, 0, 406, 38});
  seated.seat = "3";
  seated.changes = true;
  PileFace finding;
  // The query is in lower case while the card's text has "Lovelace", so the picture takes in a
  // match that differs in case.
  finding.query = "lovelace";
  expectSheet("cards-place-rows",
              {{slotOf({Role::Place{PileRow{numberedCopy("Meet at the station at nine", 3)}}}, {7, 0, 406, 38}), {}},
               {slotOf({Role::Place{PileRow{done}}}, {7, 0, 406, 38}), {}},
               {slotOf({Role::Place{PileRow{deck}}}, {13, 0, 394, 36}, 2, 1), {}},
               {seated, {}},
               {slotOf({Role::Place{PileRow{numberedCopy("Ada Lovelace wrote the first program", 4)}}}, {18, 0, 384, 34}, 3, 2),
                finding},
               {slotOf({Role::Carried{PileRow{numberedCopy("https://example.org/articles/the-analytical-engine", 5,
                                                    ItemKind::link)}}},
                       {7, 0, 406, 36}),
                {}}});
}

TEST(CardGolden, OpenedCards) {
  PileItem text = numberedCopy("Ada Lovelace\n12 Analytical Row\nLondon", 3);
  text.app = "Editor";
  text.site = "example.org";
  text.canSplit = true;
  PileItem file = numberedCopy("/Users/ada/Notes on the Engine.pdf", 4, ItemKind::file);
  file.app = "Files";
  PileItem record = numberedCopy("Ada", 5);
  record.record = PileRecord{.entry = "e", .state = RecordState::waiting, .row = 2, .of = 5, .fieldCount = 3,
                             .summary = "Ada Lovelace · 36 · London"};
  // Targets have to be laid out for the same item and height as the slot, or the action labels
  // would land away from the card's foot. The limit 413 is the card's right edge, 7 + 406.
  const auto opened = [](const PileItem& item, double height) {
    PileSlot slot = slotOf({Role::Opened{item}}, {7, 0, 406, height});
    slot.radius = M().places.openedRadius;
    slot.targets = PileLayout::actionTargets(pango(), item, height, 413, M());
    return slot;
  };
  PileFace hovering;
  // The hover must carry this item's own id to equal the hit of its target. Hover and disabled
  // action go to the first card alone; the other two get an empty face.
  hovering.hover = PileHit{PileHit::Action{CardAction::setAsNext, text.id}};
  hovering.disabledActions = {CardAction::addItsLink};
  expectSheet("cards-opened", {{opened(text, 123), hovering}, {opened(file, 85), {}}, {opened(record, 85), {}}});
}

TEST(CardGolden, SixActionsOnTheNarrowestOpenedCard) {
  PileItem item = numberedCopy("/Users/ada/Notes on the Engine.pdf", 4, ItemKind::file);
  item.app = "Files";
  item.site = "example.org";
  item.canSplit = true;
  // The deepest place's card: 376 wide at an inset of 22; its actions end before the card's end.
  const double inset = 22;
  // With the bar at 420, the card runs from 22 to 398, and the actions must end a further
  // actionsEnd before that.
  PileSlot slot = slotOf({Role::Opened{item}}, {inset, 0, M().notif.widthNext - 2 * inset, 85}, 4);
  slot.radius = M().places.openedRadius;
  slot.targets = PileLayout::actionTargets(pango(), item, 85, M().notif.widthNext - inset - M().places.actionsEnd, M());
  // Six targets are what makes this the crowded case, and the assertion also keeps back() below
  // from running on an empty list.
  ASSERT_EQ(slot.targets.size(), 6u);
  EXPECT_LE(slot.targets.back().rect.maxX(), M().notif.widthNext - inset - M().places.actionsEnd);
  expectSheet("cards-opened-six-actions", {{slot, {}}});
}

TEST(CardGolden, SplitOfSixPiecesAtTab) {
  const PileItem item = numberedCopy("a\tb\tc\td\te\tf", 7);
  PileFace face;
  // The pieces are given by hand and do not come from cutting the item's text, so the rows can
  // show different kinds of value. The item's number is 7, so the rows count up from there.
  face.split = PileScene::Split{SplitAt::tab, {"Ada", "ada@example.org", "https://example.org", "London", "36", "1815"}};
  // The height is the most rows a split shows plus the foot that holds the buttons. With more
  // pieces than rows, the last row sums up the rest: six pieces in five rows would end in "and 2
  // more".
  PileSlot slot = slotOf({Role::Splitting{item}}, {7, 0, 406, M().places.splitRows * M().places.splitRow + M().places.splitFoot});
  slot.radius = M().places.openedRadius;
  slot.targets = PileLayout::splitTargets(pango(), item, *face.split, slot.frame, M());
  expectSheet("cards-split", {{slot, face}});
}

TEST(CardGolden, Pills) {
  PileDeck deck;
  for (int64_t n = 4; n <= 6; ++n) deck.items.push_back(numberedCopy("Deck copy", n));
  deck.place = "Editor";
  PileSlot between = slotOf({Role::Between{3, 7}}, {26, 0, 130, M().places.pillHeight}, 0, 1);
  PileSlot name = slotOf({Role::DeckName{deck}}, {26, 0, 170, M().places.pillHeight}, 0, 1);
  // Half the height as radius gives fully round ends.
  between.radius = name.radius = M().places.pillHeight / 2;
  expectSheet("cards-pills", {{between, {}}, {name, {}}}, 240);
}

TEST(CardGolden, MoreFindAndLid) {
  const auto& p = M().places;
  const double x = 27, w = 366;
  // Places the buttons from the right edge, x + w = 393, inward: first the trailing margin, then
  // the last button, then search one button further left. These are the widths that the card's row
  // keeps free with its trailing padding, so the two must change together.
  const auto buttons = [&](double h, bool both) {
    const double menuX = x + w - p.morePaddingTrailing - p.moreButton;
    const double y = (h - p.moreButton) / 2;
    std::vector<PileTarget> t;
    if (both) t.push_back({PileHit{PileHit::Bare::search}, {menuX - p.moreButton, y, p.moreButton, p.moreButton}});
    // With a single button, the close cross takes the very place the menu has otherwise.
    t.push_back({PileHit{both ? PileHit::Bare::menu : PileHit::Bare::findClose}, {menuX, y, p.moreButton, p.moreButton}});
    return t;
  };
  PileSlot more = slotOf({Role::More{12, "from Mail, Notes and 2 more"}}, {x, 0, w, p.moreHeight}, 5, 3);
  more.radius = p.moreHeight / 2;
  more.targets = buttons(p.moreHeight, true);
  PileFace searchHovered;
  searchHovered.hover = PileHit{PileHit::Bare::search};
  PileSlot find = slotOf({Role::Find{}}, {x, 0, w, p.moreHeight});
  find.targets = buttons(p.moreHeight, false);
  PileFace empty;
  empty.query = "";
  PileFace typed;
  typed.query = "ada";
  typed.found = 2;
  PileSlot lid = slotOf({Role::Lid{}}, {x, 0, w, p.lidHeight});
  lid.radius = p.lidHeight / 2;
  lid.targets = PileLayout::lidTargets(pango(), listedLidCommands(), x, 0, w, true, M());
  PileFace unbuilt;
  // A command in this set is drawn in the secondary colour and dimmed, which the plain lid shows
  // here.
  unbuilt.unbuiltCommands = {LidCommand::fillForward};
  PileSlot card = slotOf({Role::LidCard{LidCommand::pasteAll}}, {x, 0, w, 92});
  card.radius = p.cardRadius;
  // The explaining card draws the lid's row again at its top, so the lid's targets fit as they
  // are; both slots have the same x and width.
  card.targets = lid.targets;
  PileFace explaining;
  explaining.waiting = 4;
  expectSheet("cards-more-find-lid",
              {{more, searchHovered}, {find, empty}, {find, typed}, {lid, unbuilt}, {card, explaining}});
}

// Unlike the other sheets' environment, this one leaves the matter at its default and asks for
// reduced transparency.
ui::Environment reducedSolidLook(ColorScheme scheme) {
  ui::Environment env;
  env.colorScheme = scheme;
  env.reduceTransparency = true;
  env.set<GlassLookKey>(GlassLook::solid());
  return env;
}

TEST(CardGolden, CoveredStripsUnderTheSolidLookWithReducedTransparency) {
  std::vector<std::pair<PileSlot, PileFace>> strips;
  for (int i = 0; i < 3; ++i) {
    // Each strip is 4 further in on both sides: 7 to 413, 11 to 409 and 15 to 405, so they share
    // the centre 210. The levels run from 1 to 3, and the middle strip alone has its far side up.
    PileSlot covered = slotOf({Role::Covered{}}, {7.0 + 4 * i, 0, 406.0 - 8 * i, 36}, 0, i + 1);
    covered.showing = M().places.coveredShowing[static_cast<size_t>(i)];
    covered.farSideUp = i == 1;
    strips.emplace_back(covered, PileFace{});
  }
  // The rim spans 20 to 400 and so keeps the strips' centre of 210.
  PileSlot rim = slotOf({Role::Rim{}}, {20, 0, 380, M().places.rimHeight}, 0, 2);
  rim.radius = M().places.rimRadius;
  rim.showing = 6;
  strips.emplace_back(rim, PileFace{});
  expectSheet("cards-covered-solid", strips, 440, reducedSolidLook);
}

TEST(CardGolden, PileShadowsOfTenRows) {
  const PileLayout layout = PileLayout::make(testing::pileOfCopies(10), M(), {pango()});
  const ui::Rect bounds = layout.bounds();
  // Leaves 80 on each side of the pile so the shadows have room to fade out within the picture.
  // The offset cancels the bounds' own start: with minX at -10 it is 90, which brings the left
  // edge to 80.
  const ui::Size size{bounds.width + 160, bounds.height + 160};
  const PileShadows shadows{layout, {80 - bounds.minX(), 80 - bounds.minY()}, false, M()};
  for (const auto scheme : kSchemes) {
    ui::Environment env;
    env.colorScheme = scheme;
    kGoldens.expect(ui::ZStack({ui::Fill(ui::Shape::rectangle(), backdrop(scheme)), ui::view(shadows)}), env, size,
                    named("pile-shadows", scheme));
  }
}

TEST(CardGolden, DragPiece) {
  PileItem item = numberedCopy("Meet at the station at nine", 3);
  for (const auto scheme : kSchemes) {
    const bool dark = scheme == ColorScheme::Dark;
    // The scheme goes in three times, to the backdrop, the view and the environment, and they have
    // to agree for the picture to be of one scheme.
    kGoldens.expect(ui::ZStack({ui::Fill(ui::Shape::rectangle(), backdrop(scheme)),
                                DragPiece::view(item, dark, std::nullopt, M(), pango())}),
                    DragPiece::environment(dark), DragPiece::pictureSize(M()),
                    named("drag-piece", scheme));
  }
}

}  // namespace
}  // namespace card_goldens_test
}  // namespace tavilune::kit
