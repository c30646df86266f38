// Reviewed pictures of the whole open pile at 2×, laid out by the pile
// model, drawn over its shadows with glass matter and look set, settled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Interface/forward_say.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/shape_words.h"
#include "kit/Interface/testing/pile_picture.h"
#include "kit/Interface/testing/sample_pile.h"
#include "ui/pango_text_measurer.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace pile_goldens_test {
namespace {

using Landing = PileScene::Carry::Landing;
using testing::numberedCopy;
using testing::pileOfCopies;

// The folder that holds the pictures these tests compare with.
const ui::testing::Goldens kGoldens("kit/Interface/goldens");
const PileMetrics& M() { return PileMetrics::standard(); }
// Made on first use and shared by all the tests; layout and drawing both measure with it, so their
// widths agree.
const ui::PangoTextMeasurer& pango() {
  static const ui::PangoTextMeasurer m;
  return m;
}

// The bar offers copy 1 next, of `total`.
NotifContent nextOf(int64_t total) {
  return NotifContent::of({NotifState::Next{NotifItem{"c1", ItemKind::text, "Copy 1"}, 1, total}});
}

// What one picture is made from. The default content goes with ten rows: copy 1 in the bar and ten
// more waiting make 11. A test with another number of rows gives content of its own.
struct Shown {
  PileScene scene;
  NotifContent content = nextOf(11);
  PileFace face{};
};

// The pile with its shadows, 40 points round everything laid out.
void expectPile(const std::string& name, const Shown& shown, bool bothSchemes) {
  // The face is copied so that its waiting count can be taken from the scene, which keeps the two
  // from disagreeing. Other things held by both, such as the split, must be set by the test.
  PileFace face = shown.face;
  face.waiting = shown.scene.waiting;
  testing::expectPilePicture(kGoldens, PileLayout::make(shown.scene, M(), {pango()}), shown.content, face, M(),
                             pango(), name, bothSchemes);
}

TEST(PileGolden, UpWithTenRows) { expectPile("up-10", {pileOfCopies(10)}, true); }

TEST(PileGolden, AnOpenedCard) {
  Shown shown{pileOfCopies(10)};
  // The rows begin at copy 2, since copy 1 is in the bar, so row 1 holds the third copy.
  PileItem& third = std::get<PileItem>(shown.scene.rows.edit(1).content);
  third.title = "Meet at the station at nine";
  third.app = "Mail";
  third.site = "example.org";
  // Pointing at a card by its id is what opens it.
  shown.scene.pointed = third.id;
  expectPile("opened", shown, true);
}

TEST(PileGolden, CarryingOntoPlaceTwo) {
  Shown shown{pileOfCopies(10)};
  // Row 3 holds copy 5. The carry gets a copy of the row, and the row itself also stays in the
  // scene's list.
  const PileRow carried = shown.scene.rows[3];
  shown.scene.carry = PileScene::Carry{carried, 1, ui::Point{40, -16}, std::nullopt, Landing::place};
  expectPile("carry-place-2", shown, true);
}

TEST(PileGolden, ThePasteAllAsChooser) {
  Shown shown{pileOfCopies(10)};
  // The choice covers ten items but names only the first five of them.
  shown.scene.shapes = ShapeChoice{.shape = PasteShape::oneRow, .items = 10,
                                   .shown = {"Copy 2", "Copy 3", "Copy 4", "Copy 5", "Copy 6"}};
  // The bar's words are made from the choice the scene holds, so this has to come after the choice
  // is set.
  shown.content = ShapeWords::content(*shown.scene.shapes, std::nullopt, M(), pango());
  expectPile("paste-all-as", shown, true);
}

TEST(PileGolden, TheFillForwardChooserAboveAndBelowTheBar) {
  std::vector<ForwardChooser::Cell> cells;
  for (int64_t n = 1; n <= 8; ++n) cells.push_back({n, "Copy " + std::to_string(n)});
  const auto chooser =
      ForwardChooser::make(cells, FillDirection::grid, 3, 0, ForwardTarget::sheet, std::nullopt);
  // The chooser is made once and given to both the scene and the bar's words, so the two pictures
  // differ only in the side the pile opens to.
  for (const auto side : {NotifPlacement::Side::up, NotifPlacement::Side::down}) {
    Shown shown{pileOfCopies(8)};
    shown.scene.forward = chooser;
    shown.scene.side = side;
    shown.content = ForwardSay{ForwardSay::Choosing{chooser}}.content();
    expectPile(std::string("fill-forward-") + (side == NotifPlacement::Side::up ? "up" : "down"),
               shown, true);
  }
}

TEST(PileGolden, UpWithThreeRows) { expectPile("up-3", {pileOfCopies(3), nextOf(4)}, false); }

TEST(PileGolden, ScrolledFive) {
  Shown shown{pileOfCopies(14), nextOf(15)};
  // Only the scroll is set by hand; fourteen rows stand in the list, and the bar's copy makes
  // fifteen.
  shown.scene.scroll = 5;
  expectPile("scroll-5", shown, false);
}

TEST(PileGolden, ADeckAndAnOpenedDeck) {
  PileDeck deck;
  deck.place = "Mail";
  // The deck takes copies 3 to 7, between copy 2 in the row above it and copy 8 in the row below.
  for (int64_t n = 3; n <= 7; ++n) {
    PileItem item = numberedCopy("Mail copy " + std::to_string(n), n);
    item.app = "Mail";
    deck.items.push_back(item);
  }
  Shown folded{pileOfCopies(1), nextOf(9)};
  folded.scene.rows.emplace_back(deck);
  folded.scene.rows.emplace_back(numberedCopy("Copy 8", 8));
  // A deck is one row but five copies, so the count is set by hand: 1 + 5 + 1 = 7.
  folded.scene.waiting = 7;
  expectPile("deck", folded, false);
  Shown opened = folded;
  // Opened, the deck's row gives way to one row for each of its copies, and each row carries the
  // deck it came from. The waiting count stays 7, as the copies are the same.
  opened.scene.rows = {folded.scene.rows[0]};
  for (const PileItem& item : deck.items) opened.scene.rows.emplace_back(item, deck);
  opened.scene.rows.emplace_back(numberedCopy("Copy 8", 8));
  expectPile("deck-opened", opened, false);
}

TEST(PileGolden, TheSplitChooserWithNinePieces) {
  Shown shown{pileOfCopies(6), nextOf(7)};
  PileItem& first = std::get<PileItem>(shown.scene.rows.edit(0).content);
  // Eight line feeds part the title into nine pieces. The split below lists the same pieces by
  // hand, so a change to one needs the same change to the other.
  first.title = "Ada\nGrace\nEdsger\nBarbara\nDonald\nAlan\nJohn\nFrances\nKen";
  first.canSplit = true;
  shown.scene.pointed = first.id;
  shown.scene.split = PileScene::Split{SplitAt::line,
                                       {"Ada", "Grace", "Edsger", "Barbara", "Donald", "Alan", "John", "Frances", "Ken"}};
  // The scene and the face each hold the split, and both must be given the same one.
  shown.face.split = shown.scene.split;
  expectPile("split-9", shown, false);
}

TEST(PileGolden, ASqueezedRowOfSixActions) {
  Shown shown{pileOfCopies(6), nextOf(7)};
  PileItem& first = std::get<PileItem>(shown.scene.rows.edit(0).content);
  // Everything that adds an action is set: a file adds copying its path and revealing it, a site
  // adds its link, and a copy that can split adds the split. With set as next and remove that
  // makes six.
  first = numberedCopy("/Users/me/Quarterly report, final.pdf", 2, ItemKind::file);
  first.app = "Files";
  first.site = "example.org";
  first.canSplit = true;
  shown.scene.pointed = first.id;
  expectPile("actions-6", shown, false);
}

TEST(PileGolden, CarryingOntoTheBar) {
  Shown shown{pileOfCopies(6), nextOf(7)};
  // The bar's own copy is also given as a row here, which the carry onto another place does
  // without.
  shown.scene.nextRow = PileRow{numberedCopy("Copy 1", 1)};
  shown.scene.carry = PileScene::Carry{shown.scene.rows[2], 0, ui::Point{40, 6}, std::nullopt, Landing::notif};
  expectPile("carry-bar", shown, false);
}

TEST(PileGolden, FindingTwoMatches) {
  Shown shown{pileOfCopies(10)};
  std::vector<PileItem> matches{numberedCopy("Ada Lovelace", 4), numberedCopy("Ada's notes", 9)};
  // The scene holds the matches and the face holds the query and the count, so the 2 here and the
  // 2 in the face must agree.
  shown.scene.find = PileScene::Find{matches, 2};
  shown.scene.pointed = matches[0].id;
  shown.face.query = "ada";
  shown.face.found = 2;
  expectPile("find-2", shown, false);
}

TEST(PileGolden, PulledOutOfTheBar) {
  // Two distances of the same pull, each with its own picture, named pulled-80 and pulled-154.
  for (const double travel : {80.0, 154.0}) {
    Shown shown{pileOfCopies(10)};
    shown.scene.travel = travel;
    expectPile("pulled-" + std::to_string(static_cast<int>(travel)), shown, false);
  }
}

TEST(PileGolden, OpeningDownAndEndZonesToOneSide) {
  Shown down{pileOfCopies(6), nextOf(7)};
  down.scene.side = NotifPlacement::Side::down;
  expectPile("down", down, false);
  // The pile opens the default way here, so these pictures show the end zones' side alone.
  for (const auto ends : {PileScene::Ends::left, PileScene::Ends::right}) {
    Shown shown{pileOfCopies(3), nextOf(4)};
    shown.scene.ends = ends;
    expectPile(std::string("ends-") + (ends == PileScene::Ends::left ? "left" : "right"), shown, false);
  }
}

}  // namespace
}  // namespace pile_goldens_test
}  // namespace tavilune::kit
