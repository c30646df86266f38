/*
 * Checks the cards by drawing them on a recording canvas with a fake text measurer and reading
 * back the texts, fills, strokes and bounds. The helpers at the top build a slot, wrap it in a
 * card and record it; many tests then run a table of cases through them, each traced by its name.
 * Slots and targets are given in the pile's coordinates but recorded bounds start at the card's
 * corner, which is why expected positions subtract the frame's x. The opened and splitting tests
 * take some targets from the layout itself, so they also check that layout and drawing agree.
 */
#include "kit/Interface/card_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/testing/sample_pile.h"
#include "kit/Interface/record_tail.h"
#include "kit/Interface/whole_width.h"
#include "platform/sim/data_detector.h"
#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace card_view_test {
namespace {

using ui::ColorScheme;
using Op = ui::RecordingCanvas::Op;
using Role = PileSlot::Role;

// The default number is the "3" that several tests expect as the first text of a row.
PileItem copy(std::string title, int64_t number = 3, ItemKind kind = ItemKind::text) {
  return testing::numberedCopy(std::move(title), number, kind);
}

// The card keeps a pointer to its measurer, so one shared object at namespace scope outlives each
// card made here.
const ui::FakeTextMeasurer kMeasurer;
const PileMetrics& M() { return PileMetrics::standard(); }

// Numbers run upward from `from`: a deck from 12 with a count of 4 holds 12, 13, 14 and 15 and so
// shows the range 12–15. A count of 0 gives an empty deck.
PileDeck deck(int64_t from, int64_t count, std::string place) {
  PileDeck d;
  for (int64_t i = 0; i < count; ++i) d.items.push_back(copy("item", from + i));
  d.place = std::move(place);
  return d;
}

// The default frame starts at x 7 and is 406 wide, so a test that keeps it subtracts 7 from a
// column to find its place on the card.
PileSlot slotOf(Role role, ui::Rect frame = {7, -43, 406, 38}, int64_t place = 1) {
  return PileSlot{.id = "s", .role = std::move(role), .frame = frame, .place = place, .radius = 14};
}

// Leaves out the picture and the detector; a test that needs the detector builds its CardView
// directly.
CardView card(PileSlot slot, PileFace face = {}) { return CardView(std::move(slot), std::move(face), std::nullopt, M(), kMeasurer); }

// The layout gets the size of the slot's frame but not its position, so entries are measured from
// the card's corner wherever the slot stands in the pile.
ui::RecordingCanvas record(const CardView& c, ColorScheme scheme = ColorScheme::Light) {
  ui::Environment env;
  env.colorScheme = scheme;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(c), env, {c.slot.frame.width, c.slot.frame.height}, kMeasurer), canvas);
  return canvas;
}

// Keeps the drawing order, on which the tests that compare whole lists or the first few texts
// rely.
std::vector<std::string> texts(const ui::RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const auto& e : canvas.entries(Op::Text)) out.push_back(e.text);
  return out;
}

// Compares the whole text of an entry, with its runs joined, so a deck's value is found as "4 from
// Editor" although it has two runs. When the same text is drawn twice, the first one drawn is
// returned.
std::optional<ui::RecordingCanvas::Entry> textEntry(const ui::RecordingCanvas& canvas, const std::string& text) {
  const auto all = canvas.entries(Op::Text);
  const auto it = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.text == text; });
  if (it == all.end()) return std::nullopt;
  return *it;
}

bool has(const std::vector<std::string>& all, const std::string& text) {
  return std::find(all.begin(), all.end(), text) != all.end();
}

// Counts solid fills of exactly this colour. Gradients hold another type of paint and are passed
// over, so tests count those separately.
int fillsOf(const ui::RecordingCanvas& canvas, RGBA color) {
  int n = 0;
  for (const auto& e : canvas.entries(Op::Fill)) {
    if (const auto* c = std::get_if<RGBA>(&e.paint); c && *c == color) ++n;
  }
  return n;
}

// Rounds up through the same function the card uses to test a fit, so expected edges and rooms
// match to the point.
double width(const std::string& text, double size, ui::FontWeight weight = ui::FontWeight::Regular) {
  return wholeWidth(kMeasurer, text, size, weight, 0);
}

// Walks through the roles so that one wired to the wrong drawing shows up as a wrong list of
// texts. The lists are compared whole, so an extra text fails as well as a missing one.
TEST(CardView, EachRoleDrawsItsOwnCard) {
  const PileItem item = copy("Ada Lovelace");
  // Its y of -300 matches the y given to every slot in the loop below, which puts the command at
  // the top of the card.
  const PileTarget command{PileHit{PileHit::Command{LidCommand::pasteAll}}, {50, -300, 90, 26}};
  const struct {
    const char* name;
    Role role;
    std::vector<PileTarget> targets;
    std::vector<std::string> shown;
  } cases[] = {
      {"place", {Role::Place{PileRow{item}}}, {}, {"3", "Ada Lovelace"}},
      {"opened", {Role::Opened{item}}, {}, {"3", "Ada Lovelace"}},
      {"splitting", {Role::Splitting{item}}, {}, {"3", "Ada Lovelace"}},
      {"between", {Role::Between{3, 7}}, {}, {"3–7 · 5 between"}},
      {"between from the start", {Role::Between{0, 4}}, {}, {"5 between"}},
      {"deck name", {Role::DeckName{deck(4, 3, "Editor")}}, {}, {"3 from Editor · 4–6"}},
      {"more", {Role::More{7, "from Mail"}}, {}, {"+7", "from Mail"}},
      {"lid card", {Role::LidCard{LidCommand::pasteAll}}, {command}, {"Paste All", "Paste All pastes 0 copies that wait, one after another."}},
      {"forward", {Role::Forward{}}, {}, {}},
      {"lid shapes", {Role::LidShapes{}}, {}, {"Paste All As"}},
      {"landing", {Role::Landing{}}, {}, {}},
      {"empty", {Role::Empty{item}}, {}, {"Ada Lovelace"}},
      {"carried", {Role::Carried{PileRow{item}}}, {}, {"3", "Ada Lovelace"}},
      {"covered", {Role::Covered{}}, {}, {}},
      {"rim", {Role::Rim{}}, {}, {}},
      {"find", {Role::Find{}}, {}, {""}},
      {"lid", {Role::Lid{}}, {command}, {"Paste All"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSlot slot = slotOf(c.role);
    slot.targets = c.targets;
    slot.frame.y = -300;
    const auto canvas = record(card(slot));
    EXPECT_EQ(texts(canvas), c.shown);
    // Roles without words, such as a landing or a rim, are held to this check alone: something
    // must be painted.
    EXPECT_FALSE(canvas.entries(Op::Fill).empty());
  }
}

// On a card 40 high, a showing of 6 becomes a strip of 7.5 with the overlap. Along the bottom edge
// it therefore starts at 40 - 7.5 = 32.5. A showing of 39 would make 40.5 and is held to 40.
TEST(CardView, CoveredAndRimShowAStripAlongOppositeEdges) {
  const struct {
    const char* name;
    Role role;
    bool farSideUp;
    std::optional<double> showing;
    ui::Rect strip;
  } cases[] = {
      {"covered, near side", {Role::Covered{}}, false, 6, {0, 0, 406, 7.5}},
      {"covered, far side up", {Role::Covered{}}, true, 6, {0, 32.5, 406, 7.5}},
      {"covered, showing whole", {Role::Covered{}}, false, std::nullopt, {0, 0, 406, 40}},
      {"covered, more than its height", {Role::Covered{}}, false, 39, {0, 0, 406, 40}},
      {"rim, near side", {Role::Rim{}}, false, 6, {0, 32.5, 406, 7.5}},
      {"rim, far side up", {Role::Rim{}}, true, 6, {0, 0, 406, 7.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSlot slot = slotOf(c.role, {7, 60, 406, 40});
    slot.farSideUp = c.farSideUp;
    slot.showing = c.showing;
    const auto canvas = record(card(slot));
    const auto& all = canvas.entries();
    // The strip is looked for after the mask begins, because a fill recorded before that would
    // belong to something else. The assertion on the mask keeps the second search from starting at
    // the end.
    const auto mask = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.op == Op::BeginMask; });
    ASSERT_NE(mask, all.end());
    const auto strip = std::find_if(mask, all.end(), [](const auto& e) { return e.op == Op::Fill; });
    ASSERT_NE(strip, all.end());
    EXPECT_EQ(strip->bounds, c.strip);
  }
}

TEST(CardView, EmptyCardPlacesItsPreviewPastTheWideSeat) {
  PileSlot slot = slotOf(Role{Role::Empty{copy("Dropped")}});
  const auto canvas = record(card(slot));
  // Added although this slot has no seat: the empty card keeps the wide seat's room in either
  // case.
  const double extra = M().places.seatWidthWide - M().places.seatWidth;
  ASSERT_TRUE(textEntry(canvas, "Dropped"));
  EXPECT_EQ(textEntry(canvas, "Dropped")->bounds.x, M().places.valueStarts + extra - 7);
  // Without a preview there are just the slot's fill and its border, so exact counts of one fill
  // and one stroke can be asked for.
  const auto bare = record(card(slotOf(Role{Role::Empty{}})));
  EXPECT_TRUE(texts(bare).empty());
  EXPECT_EQ(fillsOf(bare, Tokens::light().slotFill()), 1);
  EXPECT_EQ(bare.entries(Op::Stroke).size(), 1u);
  // The same card in the dark scheme must take its fill from the dark palette, which shows that
  // the environment's scheme reaches the drawing.
  EXPECT_EQ(fillsOf(record(card(slotOf(Role{Role::Empty{}})), ColorScheme::Dark), Tokens::dark().slotFill()), 1);
}

TEST(CardView, FitsTestRoundsUpAndTakesTheEmptyText) {
  const CardView c = card(slotOf(Role{Role::Lid{}}));
  EXPECT_TRUE(c.fits("", 0, 13));
  EXPECT_FALSE(c.fits("", -1, 13));
  // Five clusters at 0.5 × 13.3 = 33.25, which needs 34 points.
  EXPECT_TRUE(c.fits("abcde", 34, 13.3));
  // The raw width of 33.25 would go into 33.5; the rounding up to 34 is what makes it fail.
  EXPECT_FALSE(c.fits("abcde", 33.5, 13.3));
}

// Guards the shortcut in withinReach: for each mode and room the result must equal a search over
// the full text, while the text handed to that search stays small.
TEST(CardView, LongTextIsCutAsIfWhole) {
  const CardView c = card(slotOf(Role{Role::Lid{}}));
  std::string text;
  // Makes 900 pairs of clusters, 1812 with the ending. The accented letters make bytes and
  // clusters differ, so an offset counted in the wrong unit would change the result.
  for (int i = 0; i < 900; ++i) text += (i % 7 == 0 ? "é " : "ab");
  text += "the-end.html";
  for (auto mode : {MiddleTruncation::Mode::end, MiddleTruncation::Mode::middle}) {
    // At size 13 a cluster is 6.5 wide, so a head of 256 takes 1664. That is too wide for the
    // first three rooms, which stop there; a room of 2000 still holds it and forces a second round
    // with 512.
    for (double room : {0.0, 40.0, 306.0, 2000.0}) {
      SCOPED_TRACE(room);
      // The reference result: the same search and the same fit test, but on the whole text without
      // withinReach.
      const auto whole = MiddleTruncation::cut(text, mode, static_cast<std::size_t>(M().type.keptTail),
                                               [&](const std::string& t) { return c.fits(t, room, 13); });
      EXPECT_EQ(c.cut(text, mode, room, 13), whole);
      // The bound is in bytes and leaves space for accented letters and the kept tail. For the
      // widest room it asks only that the text has not grown.
      EXPECT_LT(c.withinReach(text, mode, room, 13).size(), room < 2000 ? 600u : text.size() + 1);
    }
  }
}

// The same column must come out at the same place in the pile whatever the card's x: a card at 18
// draws its value 11 points further left on itself than one at 7. The carried card stands at 140
// yet must use 7.
TEST(PlaceRow, ColumnsLineUpOnThePilesColumns) {
  const auto& p = M().places;
  const struct {
    const char* name;
    Role role;
    ui::Rect frame;
    std::optional<std::string> seat;
    double origin;
  } cases[] = {
      {"first place", {Role::Place{PileRow{copy("Ada", 12)}}}, {7, -43, 406, 38}, std::nullopt, 7},
      {"deeper place", {Role::Place{PileRow{copy("Ada", 12)}}}, {18, -120, 384, 34}, std::nullopt, 18},
      {"carried anywhere", {Role::Carried{PileRow{copy("Ada", 12)}}}, {140, 80, 406, 36}, std::nullopt, 7},
      {"with a seat", {Role::Place{PileRow{copy("Ada", 12)}}}, {7, -43, 406, 38}, "3", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSlot slot = slotOf(c.role, c.frame);
    slot.seat = c.seat;
    const CardView v = card(slot);
    EXPECT_EQ(v.origin(), c.origin);
    const auto canvas = record(v);
    const double s = c.seat ? p.seatWidthWide - p.seatWidth : 0;
    ASSERT_TRUE(textEntry(canvas, "Ada"));
    EXPECT_EQ(textEntry(canvas, "Ada")->bounds.x, p.valueStarts + s - c.origin);
    if (c.seat) {
      // The seat takes the place of the number, so the copy's own 12 must be gone.
      EXPECT_FALSE(textEntry(canvas, "12"));
      EXPECT_TRUE(textEntry(canvas, *c.seat));
    } else {
      ASSERT_TRUE(textEntry(canvas, "12"));
      // Adding the width to the left edge gives the right edge, which shows that numbers are
      // aligned at their ends and not at their starts.
      EXPECT_EQ(textEntry(canvas, "12")->bounds.x + width("12", M().type.number, ui::FontWeight::Semibold),
                p.numberEnds - c.origin);
    }
  }
}

TEST(PlaceRow, SizeStrengthAndColourFollowThePlaceAndTheState) {
  const Tokens& t = Tokens::light();
  const auto& p = M().places;
  PileItem done = copy("Ada", 4);
  done.isDone = true;
  // Places count from 1, so place 3 takes the size at index 2. Place 0 and place 9 lie outside the
  // range and are held to the first and the last of the four sizes. The done row at place 4 keeps
  // the size of its place and changes its colours alone.
  const struct {
    const char* name;
    PileItem item;
    int64_t place;
    bool changes;
    double size;
    RGBA number;
    RGBA value;
  } cases[] = {
      {"place 0 takes the first size", copy("Ada", 4), 0, false, p.typeSizes[0], t.label2, t.label},
      {"place 1", copy("Ada", 4), 1, false, p.typeSizes[0], t.label2, t.label},
      {"place 3", copy("Ada", 4), 3, false, p.typeSizes[2], t.label2, t.label},
      {"beyond the places takes the last size", copy("Ada", 4), 9, false, p.typeSizes[3], t.label2, t.label},
      {"a changing number", copy("Ada", 4), 1, true, p.typeSizes[0], t.label, t.label},
      {"done, deep", done, 4, false, p.typeSizes[3], t.done, t.done},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSlot slot = slotOf(Role{Role::Place{PileRow{c.item}}}, {7, -43, 406, 38}, c.place);
    slot.changes = c.changes;
    const auto canvas = record(card(slot));
    const auto number = textEntry(canvas, "4");
    ASSERT_TRUE(number);
    // The number carries its colour in its own run, while the value takes it from the node around
    // it; hence the run is read here and the entry's colour further down.
    EXPECT_EQ(*number->attributed.runs[0].color, c.number);
    const auto value = textEntry(canvas, "Ada");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->attributed.runs[0].size, c.size);
    EXPECT_EQ(value->color, c.value);
  }
}

TEST(PlaceRow, ValueIsCutByItsKindsModeToTheRoomLeft) {
  const std::string title(80, 'x');
  const std::string link = "https://example.com/" + std::string(60, 'a') + "/the-end.html";
  // Both titles are far too long for the row. The plain text must lose its end, while the link
  // must keep its last characters and lose its middle.
  for (const auto& [item, middle] : {std::pair{copy(title), false}, std::pair{copy(link, 3, ItemKind::link), true}}) {
    SCOPED_TRACE(item.title);
    const auto canvas = record(card(slotOf(Role{Role::Place{PileRow{item}}})));
    const auto all = texts(canvas);
    ASSERT_EQ(all.size(), 2u);
    const std::string& shown = all[1];
    // No trailing width is taken off, because a waiting copy without targets ends in nothing.
    const double room = 406 - (M().places.valueStarts - 7) - M().places.trailingInset;
    EXPECT_LE(width(shown, M().places.typeSizes[0]), room);
    // Holds the cut from the other side: one more letter must come within 8 points of the room or
    // pass it, so a cut that drops too much fails.
    EXPECT_GT(width(shown + "x", M().places.typeSizes[0]), room - 8);
    if (middle) {
      EXPECT_TRUE(shown.ends_with("end.html"));
      EXPECT_NE(shown.find("…"), std::string::npos);
    } else {
      EXPECT_TRUE(shown.ends_with("…"));
    }
  }
}

TEST(PlaceRow, DeckShowsGhostsCountPlaceAndRange) {
  const Tokens& t = Tokens::light();
  const auto canvas = record(card(slotOf(Role{Role::Place{PileRow{deck(12, 4, "Editor")}}})));
  EXPECT_TRUE(textEntry(canvas, "12"));
  const auto value = textEntry(canvas, "4 from Editor");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->attributed.runs[0].weight, ui::FontWeight::Semibold);
  EXPECT_EQ(value->attributed.runs[1].weight, ui::FontWeight::Regular);
  EXPECT_TRUE(textEntry(canvas, "12–15"));
  const auto single = record(card(slotOf(Role{Role::Place{PileRow{copy("Ada")}}})));
  // The cap itself may use the skirt's colour, so a single copy's count is taken off; the two left
  // over are the ghosts.
  EXPECT_EQ(fillsOf(canvas, t.cap.skirt) - fillsOf(single, t.cap.skirt), 2);
  // An empty deck is not done and shows the number 0.
  const auto empty = record(card(slotOf(Role{Role::Place{PileRow{PileDeck{{}, "Editor"}}}})));
  ASSERT_TRUE(textEntry(empty, "0"));
  EXPECT_EQ(*textEntry(empty, "0")->attributed.runs[0].color, t.label2);
}

// The items are built to satisfy several conditions at once, so the table also fixes which one
// wins: a target over a record's tail, and a tail over the check of a done copy.
TEST(PlaceRow, TrailingWidthByWhatTheRowEndsWith) {
  const auto& p = M().places;
  PileItem done = copy("Ada");
  done.isDone = true;
  PileItem sent = copy("Ada");
  sent.record = PileRecord{.entry = "e", .state = RecordState::done, .tail = "Sent"};
  sent.isDone = true;
  PileItem recordNoTail = done;
  recordNoTail.record = PileRecord{.entry = "e", .state = RecordState::done};
  const PileTarget action{PileHit{PileHit::Action{CardAction::setAsNext, "c3"}}, {300, -40, 80, 24}};
  // A target that is not an action: its width is still kept, but no label is expected.
  const PileTarget other{PileHit{PileHit::Bare::search}, {300, -40, 60, 24}};
  const struct {
    const char* name;
    PileRow row;
    std::optional<std::string> seat;
    std::vector<PileTarget> targets;
    double width;
    std::optional<std::string> drawn;
  } cases[] = {
      {"deck with a seat", PileRow{deck(12, 4, "Editor")}, "3", {}, p.trailingSign, std::nullopt},
      {"deck without a seat", PileRow{deck(12, 4, "Editor")}, std::nullopt, {},
       std::ceil(width("12–15", M().type.range)) + 6 + p.trailingSign, "12–15"},
      {"copy with an action target", PileRow{sent}, std::nullopt, {action}, 80 + 8 - p.trailingInset + p.findButtonInset,
       "Set as Next"},
      {"copy with another target", PileRow{done}, std::nullopt, {other}, 60 + 8 - p.trailingInset + p.findButtonInset,
       std::nullopt},
      {"record with a tail, done", PileRow{sent}, std::nullopt, {},
       RecordTail::width(kMeasurer, "Sent", RecordState::done, M()), "Sent"},
      {"done record without a tail", PileRow{recordNoTail}, std::nullopt, {}, 16, std::nullopt},
      {"done copy", PileRow{done}, std::nullopt, {}, 16, std::nullopt},
      {"waiting copy", PileRow{copy("Ada")}, std::nullopt, {}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileSlot slot = slotOf(Role{Role::Place{c.row}});
    slot.seat = c.seat;
    slot.targets = c.targets;
    const CardView v = card(slot);
    EXPECT_DOUBLE_EQ(v.trailingWidth(c.row), c.width);
    // Cases without `drawn` check the width and nothing else.
    if (c.drawn) {
      EXPECT_TRUE(textEntry(record(v), *c.drawn));
    }
  }
  // The action on a place row always shows its capsule.
  PileSlot slot = slotOf(Role{Role::Place{PileRow{copy("Ada")}}});
  slot.targets = {action};
  EXPECT_EQ(fillsOf(record(card(slot)), Tokens::light().hoverTint), 1);
}

// The search ignores case and marks, and the bold run must hold the title's own spelling.
// "STRASSE" has seven letters but matches the six of "Straße", so the run's length has to come
// from the title and not from the query. In the last case the cut has removed the word, and
// nothing is bold.
TEST(PlaceRow, FindMatchIsBoldInTheTextAsCut) {
  const struct {
    const char* name;
    std::string title;
    std::optional<std::string> query;
    std::vector<std::string> runs;
    int bold;  // index of the bold run, -1 for none
  } cases[] = {
      {"diacritics", "Café au lait", "cafe", {"Café", " au lait"}, 0},
      {"sharp s", "Große Straße", "STRASSE", {"Große ", "Straße"}, 1},
      {"decomposed", "Cafe\u0301 noir", "cafe", {"Cafe\u0301", " noir"}, 0},
      {"first only", "banana", "a", {"b", "a", "nana"}, 1},
      {"empty query", "banana", "", {"banana"}, -1},
      {"no query", "banana", std::nullopt, {"banana"}, -1},
      {"cut away", std::string(70, 'x') + " lait", "lait", {std::string(46, 'x') + "…"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileFace face;
    face.query = c.query;
    const auto canvas = record(card(slotOf(Role{Role::Place{PileRow{copy(c.title)}}}), face));
    const auto all = canvas.entries(Op::Text);
    // The first entry is the number and the second the value, whose runs are compared below.
    ASSERT_EQ(all.size(), 2u);
    const auto& runs = all[1].attributed.runs;
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i]);
      // A bold index of -1 equals no run's index, so these cases require every run to be other
      // than bold.
      EXPECT_EQ(runs[i].weight == ui::FontWeight::Bold, static_cast<int>(i) == c.bold);
    }
  }
}

// The frame runs from y -100 to -15, so targets given at y -40 fall inside the card.
PileSlot openedSlot(const PileItem& item, std::vector<PileTarget> targets) {
  PileSlot slot = slotOf(Role{Role::Opened{item}}, {7, -100, 406, 85});
  slot.targets = std::move(targets);
  return slot;
}

// The offered actions depend on the copy's kind, its source and its record's state. Layout chooses
// the targets and the card draws their titles, so the list is right only if both agree.
TEST(OpenedCard, ShowsTheActionsOfferedForTheCopy) {
  PileItem fromSite = copy("Ada Lovelace");
  fromSite.app = "Editor";
  fromSite.site = "example.com";
  fromSite.canSplit = true;
  PileItem file = copy("/tmp/report.pdf", 3, ItemKind::file);
  const auto recordIn = [](RecordState state) {
    PileItem r = copy("Ada");
    r.record = PileRecord{.entry = "e", .state = state, .summary = "Ada, 36, London"};
    return r;
  };
  const struct {
    const char* name;
    PileItem item;
    std::vector<std::string> titles;
  } cases[] = {
      {"text from a site", fromSite, {"Set as Next", "Split…", "Add Its Link", "Remove"}},
      {"file", file, {"Set as Next", "Copy File Path", "Reveal in Finder", "Remove"}},
      {"waiting record", recordIn(RecordState::waiting), {"Set as Next", "Skip This Record"}},
      {"current record", recordIn(RecordState::current), {"Skip This Record"}},
      {"done record", recordIn(RecordState::done), {"Redo This Record"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // -15 is the bottom of the slot's frame, -100 + 85, and 413 its right edge, 7 + 406.
    const auto targets = PileLayout::actionTargets(kMeasurer, c.item, -15, 413, M());
    const auto shown = texts(record(card(openedSlot(c.item, targets))));
    std::vector<std::string> titles;
    // Keeps the texts that are titles of card actions, in drawing order, which drops the copy's
    // number, title and source line.
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(titles), [&](const std::string& s) {
      return std::any_of(kAllCardActions.begin(), kAllCardActions.end(), [&](CardAction a) { return title(a) == s; });
    });
    EXPECT_EQ(titles, c.titles);
  }
  EXPECT_TRUE(has(texts(record(card(openedSlot(fromSite, {})))), "copied in Editor, on example.com"));
  EXPECT_TRUE(has(texts(record(card(openedSlot(recordIn(RecordState::waiting), {})))), "Ada, 36, London"));
  // The counterpart of the line before: a copy without a record must not show a record's summary.
  EXPECT_FALSE(has(texts(record(card(openedSlot(copy("Ada"), {})))), "Ada, 36, London"));
}

TEST(OpenedCard, KeyCapOnlyWhenTheActionRowStartsAtTheValueColumn) {
  const auto& p = M().places;
  // Two buttons with a gap of 2 between them, since the first is 90 wide and the second starts 92
  // along. The one gap accounts for the one fillet expected below.
  const auto at = [](double x) {
    return std::vector<PileTarget>{{PileHit{PileHit::Action{CardAction::setAsNext, "c3"}}, {x, -40, 90, 24}},
                                   {PileHit{PileHit::Action{CardAction::remove, "c3"}}, {x + 92, -40, 70, 24}}};
  };
  const struct {
    const char* name;
    std::vector<PileTarget> targets;
    bool key;
    int fillets;
  } cases[] = {
      {"at the value column", at(p.valueStarts), true, 1},
      {"squeezed left of it", at(p.openedKeyStarts), false, 1},
      {"no targets", {}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto canvas = record(card(openedSlot(copy("Ada"), c.targets)));
    EXPECT_EQ(has(texts(canvas), "⌘V"), c.key);
    int gradients = 0;
    for (const auto& f : canvas.entries(Op::Fill)) gradients += std::holds_alternative<ui::LinearGradient>(f.paint) ? 1 : 0;
    // Each fillet is two gradient lines; the glass adds none here.
    EXPECT_EQ(gradients, 2 * c.fillets);
  }
}

// The pointer is on the link action in the first two cases, so being disabled is the one thing
// that takes the light away. In the third the pointer is on the same action of another copy: the
// whole hit must match, not just the action.
TEST(OpenedCard, DisabledActionIsDimmedAndNeverLit) {
  const Tokens& t = Tokens::light();
  const PileHit link{PileHit::Action{CardAction::addItsLink, "c3"}};
  const PileHit remove{PileHit::Action{CardAction::remove, "c3"}};
  const std::vector<PileTarget> targets{{link, {93, -40, 90, 24}}, {remove, {185, -40, 70, 24}}};
  const struct {
    const char* name;
    PileHit hover;
    bool disabled;
    int lit;
  } cases[] = {
      {"enabled under the pointer", link, false, 1},
      {"disabled under the pointer", link, true, 0},
      {"another copy's same action", PileHit{PileHit::Action{CardAction::addItsLink, "c9"}}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileFace face;
    face.hover = c.hover;
    // Actions are disabled by kind, without naming a copy.
    if (c.disabled) face.disabledActions = {CardAction::addItsLink};
    const auto canvas = record(card(openedSlot(copy("Ada"), targets), face));
    EXPECT_EQ(fillsOf(canvas, t.hoverTint), c.lit);
    const auto label = textEntry(canvas, "Add Its Link");
    ASSERT_TRUE(label);
    EXPECT_EQ(*label->attributed.runs[0].color, c.disabled ? t.label2 : t.label);
  }
}

// The targets are laid out from the split passed in, so a test must put the same split in the
// face; otherwise the rows drawn and the targets would belong to different pieces.
PileSlot splitSlot(const PileItem& item, const PileScene::Split& split) {
  PileSlot slot = slotOf(Role{Role::Splitting{item}}, {7, -200, 406, 175});
  slot.targets = PileLayout::splitTargets(kMeasurer, item, split, slot.frame, M());
  return slot;
}

// Rows are numbered upward from the copy's own 10. Five pieces still get a row each, but six show
// four and a last row counting the rest, 6 - 4 = 2. Without a split the copy's title is the single
// row, trimmed at both ends, and fewer than two pieces leave nothing to split.
TEST(SplittingCard, RowsAndConfirmFollowThePieces) {
  const PileItem item = copy("  one\ttwo  ", 10);
  const struct {
    const char* name;
    std::optional<std::vector<std::string>> pieces;
    std::vector<std::string> rows;
    std::string confirm;
  } cases[] = {
      {"no split", std::nullopt, {"10", "one\ttwo"}, "Nothing to split"},
      {"one piece", std::vector<std::string>{"one"}, {"10", "one"}, "Nothing to split"},
      {"five pieces", std::vector<std::string>{"a", "b", "c", "d", "e"},
       {"10", "a", "11", "b", "12", "c", "13", "d", "14", "e"}, "Split into 5"},
      {"six pieces", std::vector<std::string>{" a ", "b", "c", "d", "e", "f"},
       {"10", "a", "11", "b", "12", "c", "13", "d", "…", "and 2 more"}, "Split into 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileFace face;
    if (c.pieces) face.split = PileScene::Split{SplitAt::line, *c.pieces};
    const auto canvas = record(card(splitSlot(item, face.split.value_or(PileScene::Split{})), face));
    const auto all = texts(canvas);
    ASSERT_GE(all.size(), c.rows.size());
    // Compares just the first texts, as many as the case has rows; the separators and the confirm
    // button are drawn after them.
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.rows.size())), c.rows);
    EXPECT_TRUE(has(all, "Split at each"));
    const auto confirm = textEntry(canvas, c.confirm);
    ASSERT_TRUE(confirm);
    const bool nothing = c.confirm == "Nothing to split";
    // The confirm title takes the weaker label colour when there is nothing to split.
    EXPECT_EQ(*confirm->attributed.runs[0].color, nothing ? Tokens::light().label2 : Tokens::light().label);
  }
}

// What was drawn inside `area`, by kind and bounds measured from the area's
// corner, to the thousandth of a point.
std::vector<std::pair<Op, std::array<long, 4>>> drawnIn(const ui::RecordingCanvas& canvas, const ui::Rect& area) {
  std::vector<std::pair<Op, std::array<long, 4>>> out;
  const auto thousandths = [](double v) { return std::lround(v * 1000); };
  for (const auto& e : canvas.entries()) {
    if (e.op != Op::Fill && e.op != Op::Stroke) continue;
    // An entry belongs to the area if its centre lies within it, with half a point to spare on
    // each side, so shapes that reach a little past the edge still count.
    if (!area.inset(-0.5, -0.5).contains({e.bounds.midX(), e.bounds.midY()})) continue;
    // Rounding to whole thousandths lets positions that were reached by different sums be compared
    // for equality.
    out.push_back({e.op,
                   {thousandths(e.bounds.minX() - area.minX()), thousandths(e.bounds.minY() - area.minY()),
                    thousandths(e.bounds.width), thousandths(e.bounds.height)}});
  }
  return out;
}

// Caps hold no text to read back, so each row's cap is compared with the same cap drawn alone for
// the expected kind.
TEST(SplittingCard, EachPieceShowsTheKindTheDetectorFindsInIt) {
  const platform::sim::DataDetector detector;
  const std::vector<std::string> pieces{"https://example.com/menu", " +1 415 555 0100 ",
                                        "12 Baker Street", "lunch at noon"};
  const ItemKind kinds[] = {ItemKind::link, ItemKind::phone, ItemKind::address, ItemKind::text};
  const PileItem item = copy("the whole note", 10);
  PileFace face;
  face.split = PileScene::Split{SplitAt::line, pieces};
  const PileSlot slot = splitSlot(item, *face.split);
  const auto canvas = record(CardView(slot, face, std::nullopt, M(), kMeasurer, &detector));
  const double side = M().cap.inPlace;
  const auto alone = [&](ItemKind kind) {
    ui::RecordingCanvas cap;
    ui::draw(ui::layout(ui::view(KindCapView(kind, side, std::nullopt, std::nullopt, false, M().cap)), {},
                        {side, side}, kMeasurer),
             cap);
    return drawnIn(cap, {0, 0, side, side});
  };
  // If these two looked alike, the comparisons below could pass with the wrong kind.
  ASSERT_NE(alone(ItemKind::link), alone(ItemKind::text)) << "the caps tell the kinds apart";
  const auto& p = M().places;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(pieces[i]);
    // Row i starts at i times the row height, and the cap is centred in it. No seat is involved,
    // so the column is just shifted by the card's x.
    const ui::Rect cap{p.capStarts - slot.frame.minX(), static_cast<double>(i) * p.splitRow + (p.splitRow - side) / 2,
                       side, side};
    EXPECT_EQ(drawnIn(canvas, cap), alone(kinds[i]));
  }
}

TEST(SplittingCard, ChosenSeparatorIsSemiboldOnItsCapsule) {
  const PileItem item = copy("a\tb", 10);
  PileFace face;
  face.split = PileScene::Split{SplitAt::tab, {"a", "b"}};
  // The pointer is on a separator other than the chosen one, which tells the two states apart:
  // both get a capsule, but the weight follows the choice.
  face.hover = PileHit{PileHit::SplitAtHit{SplitAt::comma, item.id}};
  const auto canvas = record(card(splitSlot(item, *face.split), face));
  EXPECT_EQ(textEntry(canvas, "Tab")->attributed.runs[0].weight, ui::FontWeight::Semibold);
  EXPECT_EQ(textEntry(canvas, "Line")->attributed.runs[0].weight, ui::FontWeight::Medium);
  EXPECT_EQ(textEntry(canvas, "Comma")->attributed.runs[0].weight, ui::FontWeight::Medium);
  // Tab chosen, Comma pointed at, and the confirm button always on.
  EXPECT_EQ(fillsOf(canvas, Tokens::light().hoverTint), 3);
}

// Pointing at the card itself, the last pair, must light neither sign.
TEST(MoreCard, SignsOnEveryTargetAndOnlyThePointedOneLit) {
  PileSlot slot = slotOf(Role{Role::More{1, "from Mail"}}, {27, -220, 366, 26});
  slot.targets = {{PileHit{PileHit::Bare::search}, {346, -220, 22, 22}}, {PileHit{PileHit::Bare::menu}, {368, -220, 22, 22}}};
  for (const auto& [hover, lit] : {std::pair{PileHit{PileHit::Bare::search}, 1}, std::pair{PileHit{PileHit::Bare::menu}, 1},
                                   std::pair{PileHit{PileHit::Bare::more}, 0}}) {
    PileFace face;
    face.hover = hover;
    const auto canvas = record(card(slot, face));
    EXPECT_EQ(fillsOf(canvas, Tokens::light().hoverTint), lit);
    EXPECT_TRUE(textEntry(canvas, "+1"));
  }
}

// The slot starts at x 27, so the commands stand at offsets 60 - 27 = 33 and 142 - 27 = 115 on the
// card, while the lid's own target stands at 0.
TEST(LidRow, TitlesDimWhenUnbuiltAndFilletsFollowTheTargetsOffsets) {
  const Tokens& t = Tokens::light();
  PileSlot slot = slotOf(Role{Role::Lid{}}, {27, -270, 366, 32});
  slot.targets = {{PileHit{PileHit::Bare::lid}, {27, -270, 10, 32}},
                  {PileHit{PileHit::Command{LidCommand::pasteAll}}, {60, -267, 80, 26}},
                  {PileHit{PileHit::Command{LidCommand::fillForward}}, {142, -267, 100, 26}},
                  {PileHit{PileHit::Bare::menu}, {360, -266, 24, 24}}};
  PileFace face;
  face.unbuiltCommands = {LidCommand::fillForward};
  face.hover = PileHit{PileHit::Bare::menu};
  const auto canvas = record(card(slot, face));
  const auto paste = textEntry(canvas, "Paste All");
  const auto forward = textEntry(canvas, std::string(title(LidCommand::fillForward)));
  ASSERT_TRUE(paste && forward);
  EXPECT_EQ(*paste->attributed.runs[0].color, t.label);
  EXPECT_EQ(paste->attributed.runs[0].weight, ui::FontWeight::Medium);
  EXPECT_EQ(*forward->attributed.runs[0].color, t.label2);
  // Both commands stand after offset 0, so both get the padding and a fillet.
  EXPECT_EQ(paste->bounds.x, 60 - 27 + M().places.lidItemPadding);
  int gradients = 0;
  for (const auto& f : canvas.entries(Op::Fill)) gradients += std::holds_alternative<ui::LinearGradient>(f.paint) ? 1 : 0;
  // Two fillets of two gradients each make 4; the comparison leaves room for other gradients on
  // the card.
  EXPECT_GE(gradients, 4);
  // The pointer is on the menu, so its sign is the single tint: neither command may be lit.
  EXPECT_EQ(fillsOf(canvas, t.hoverTint), 1);
}

TEST(LidCard, ExplainsItsCommandInItsOwnWordsOrTheScenes) {
  PileSlot slot = slotOf(Role{Role::LidCard{LidCommand::pasteAll}}, {27, -330, 366, 90});
  slot.targets = {{PileHit{PileHit::Command{LidCommand::pasteAll}}, {60, -327, 80, 26}}};
  PileFace face;
  // One waiting copy asks for the singular wording, "the copy that waits".
  face.waiting = 1;
  const auto canvas = record(card(slot, face));
  EXPECT_TRUE(textEntry(canvas, "Paste All pastes the copy that waits, one after another."));
  EXPECT_EQ(textEntry(canvas, "Paste All")->attributed.runs[0].weight, ui::FontWeight::Semibold);
  // Words given by the scene replace the command's own, and both parts must come out as one text
  // joined by a space.
  face.explainedWords = PileScene::Explained{"Bold.", "Rest."};
  EXPECT_TRUE(textEntry(record(card(slot, face)), "Bold. Rest."));
}

// A missing query and an empty one must look the same: an empty text and no count. From the first
// letter on the count shows, even when it is 0.
TEST(FindCard, CountShowsOnceSomethingIsTypedWithoutMovingTheRow) {
  const struct {
    const char* name;
    std::optional<std::string> query;
    int64_t found;
    bool drawsQuery;
    std::vector<std::string> shown;
  } cases[] = {
      {"no query", std::nullopt, 0, true, {""}},
      {"empty query", "", 0, true, {""}},
      {"one found", "ad", 1, true, {"ad", "1 found"}},
      {"two found, the field draws the query", "a", 2, false, {"2 found"}},
      {"none found", "zz", 0, true, {"zz", "0 found"}},
  };
  std::optional<double> countX;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PileFace face;
    face.query = c.query;
    face.found = c.found;
    face.drawsQuery = c.drawsQuery;
    PileSlot slot = slotOf(Role{Role::Find{}}, {27, -250, 366, 26});
    slot.targets = {{PileHit{PileHit::Bare::findClose}, {368, -248, 22, 22}}};
    const auto canvas = record(card(slot, face));
    EXPECT_EQ(texts(canvas), c.shown);
    // This one fill comes and goes with drawsQuery, while the count is shown either way.
    EXPECT_EQ(fillsOf(canvas, Tokens::light().flowSwitch.on), c.drawsQuery ? 1 : 0);
    if (c.found == 1) countX = textEntry(canvas, "1 found")->bounds.x;
  }
  // The count ends findCountGap before the close button's room.
  ASSERT_TRUE(countX);
  // Position plus width gives the right edge of the count, which must sit at a distance from the
  // card's end that does not depend on the words. The measurer's plain advance is used here,
  // without rounding up.
  EXPECT_DOUBLE_EQ(*countX + kMeasurer.advance(ui::TextRun("1 found", M().type.found, ui::FontWeight::Regular, true)),
                   366 - M().places.morePaddingTrailing - M().places.moreButton - M().places.findCountGap);
}

TEST(FindCard, FaceAndBorderByScheme) {
  PileSlot slot = slotOf(Role{Role::Find{}}, {27, -250, 366, 26});
  EXPECT_EQ(fillsOf(record(card(slot), ColorScheme::Dark), RGBA(30, 31, 34, 1)), 1);
  EXPECT_EQ(fillsOf(record(card(slot)), RGBA(255, 255, 255, 1)), 1);
  const auto strokes = record(card(slot)).entries(Op::Stroke);
  // Asks for at least two because other strokes may follow; the ring must be recorded first and
  // the border second.
  ASSERT_GE(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].color, Tokens::light().focusRing);
  // The card is 366 by 26, and 1.75 more on each side makes 369.5 by 29.5, starting at -1.75.
  EXPECT_EQ(strokes[0].stroke.width, M().places.findRing);
  // The ring lies wholly outside the card's edge.
  EXPECT_EQ(strokes[0].bounds, (ui::Rect{-1.75, -1.75, 369.5, 29.5}));
  EXPECT_EQ(strokes[1].color, RGBA::black(0.15));
}

}  // namespace
}  // namespace card_view_test
}  // namespace tavilune::kit
