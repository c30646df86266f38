/*
 * Checks the layout engine by building small node trees, laying them out with a fake measurer
 * whose text widths follow from a simple rule, and comparing frames with numbers worked out by
 * hand. Nodes are tagged with ids, and the laid-out tree is searched by the end of an identity, so
 * a test need not spell out the path from the root. Other tests count body builds and measurer
 * calls to pin down when work is done or reused, and the last one draws the tree on a recording
 * canvas to see the type size and cut that reach drawing.
 */
#include "ui/layout.h"

#include <gtest/gtest.h>

#include "ui/fake_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::ui {
namespace layout_test {
namespace {

// The id goes on the fixed frame, not on the fill inside it, so looking up "#a" gives a node of
// exactly w by h.
Node box(double w, double h, std::string id) { return Fill(Shape::rectangle(), RGBA::black(1)).frame(w, h).id(id); }

// `expected` pairs an identity's ending with a frame in the root's coordinates; `size` is the room
// handed to the root, which may be larger than what the root answers.
struct Case {
  const char* name;
  Node root;
  Size size;
  std::vector<std::pair<std::string, Rect>> expected;
};

TEST(Layout, StacksFramesPaddingAndSpacers) {
  FakeTextMeasurer measurer;
  // What is left over is split evenly around the content. In the first row 10 + 5 + 30 = 45 of 100
  // leaves 27.5 on the left, the 20 pt height of the stack starts at 10, and "b", 10 high, sits 5
  // lower. The insets 1, 2, 3, 4 count as top, leading, bottom, trailing: 50 - 2 - 4 = 44 wide and
  // 50 - 1 - 3 = 46 high.
  const std::vector<Case> cases = {
      {"hstack centres vertically with spacing",
       HStack({box(10, 20, "a"), box(30, 10, "b")}, 5), {100, 40},
       {{"#a", {27.5, 10, 10, 20}}, {"#b", {42.5, 15, 30, 10}}}},
      {"spacer takes what is left",
       HStack({box(10, 10, "a"), Spacer(), box(20, 10, "b")}, 0).frame(100, 10), {100, 10},
       {{"#a", {0, 0, 10, 10}}, {"#b", {80, 0, 20, 10}}}},
      {"two spacers share equally",
       HStack({Spacer(), box(20, 10, "a"), Spacer()}, 0).frame(100, 10), {100, 10},
       {{"#a", {40, 0, 20, 10}}}},
      {"vstack leading alignment",
       VStack({box(10, 10, "a"), box(30, 10, "b")}, 2, HAlign::Leading), {100, 100},
       {{"#a", {35, 39, 10, 10}}, {"#b", {35, 51, 30, 10}}}},
      {"padding shrinks the proposal and grows the answer",
       Fill(Shape::rectangle(), RGBA::black(1)).id("f").padding(EdgeInsets{1, 2, 3, 4}).frame(50, 50).id("p"),
       {50, 50}, {{"#f", {2, 1, 44, 46}}}},
      {"negative padding grows the child",
       Fill(Shape::rectangle(), RGBA::black(1)).id("f").padding(-5).frame(20, 20), {20, 20},
       {{"#f", {-5, -5, 30, 30}}}},
      {"fixed frame aligns its child",
       box(10, 10, "a").frame(40, 20, Alignment::topLeading()), {40, 20}, {{"#a", {0, 0, 10, 10}}}},
      {"flexible frame with infinite max fills",
       box(10, 10, "a").frame(node::FlexFrame{{}, {}, kInfinity, {}, {}, {}, Alignment::leading()}).id("w"),
       {80, 10}, {{"#w", {0, 0, 80, 10}}, {"#a", {0, 0, 10, 10}}}},
      {"text keeps its natural size in a stack (fake: 6.5 pt per cluster at 13 pt)",
       HStack({Text(TextRun{"abcd", 13}).id("t"), Spacer()}, 0).frame(100, 20), {100, 20},
       {{"#t", {0, 1.875, 26, 16.25}}}},
      {"offset draws moved but lays out unmoved",
       HStack({box(10, 10, "a").offset(50, 50), box(10, 10, "b")}, 0), {20, 10},
       {{"#a", {0, 0, 10, 10}}, {"#b", {10, 0, 10, 10}}}},
      {"ZStack takes the largest child",
       ZStack({box(10, 10, "a"), box(30, 20, "b")}, Alignment::topLeading()).frame(100, 100, Alignment::topLeading()),
       {100, 100}, {{"#a", {0, 0, 10, 10}}, {"#b", {0, 0, 30, 20}}}},
  };
  for (const auto& c : cases) {
    const LaidOut tree = layout(c.root, {}, c.size, measurer);
    for (const auto& [suffix, rect] : c.expected) {
      const LaidOut* n = findSuffix(tree, suffix);
      // An assertion rather than an expectation, because the next line dereferences the node; a
      // missing one ends the whole test, later rows included.
      ASSERT_NE(n, nullptr) << c.name << " " << suffix;
      // Exact comparison works here because the expected values, such as 27.5 and 16.25, are exact
      // in binary.
      EXPECT_EQ(n->frame, rect) << c.name << " " << suffix;
    }
  }
}

TEST(Layout, StackHandsRoomToTheLeastFlexibleFirst) {
  FakeTextMeasurer measurer;
  // The text (26 pt) is less flexible than the shape, so it is measured first
  // and keeps its width; the shape takes the rest.
  const Node root = HStack({Fill(Shape::rectangle(), RGBA::black(1)).id("s"), Text(TextRun{"abcd", 13}).id("t")}, 0);
  const LaidOut tree = layout(root, {}, {100, 20}, measurer);
  EXPECT_DOUBLE_EQ(findSuffix(tree, "#t")->frame.width, 26);
  // An even split would offer 50 to each. The text uses 26 of its share, so 100 - 26 = 74 remains;
  // were the shape asked first, it would stop at 50 and leave room unused.
  EXPECT_DOUBLE_EQ(findSuffix(tree, "#s")->frame.width, 74);
}

// A child of lower priority gives up its room first, whatever its flexibility;
// a least size it holds is kept back for it.
TEST(Layout, ALowerLayoutPriorityGivesUpItsRoomFirst) {
  FakeTextMeasurer measurer;
  // At 10 pt the fake measures 5 pt a cluster, so the ten letters of "was" want 50 and the sixteen
  // of "writing" want 80: together more than the 100 the rows are given.
  auto line = [](const char* text, const char* id) { return Text(TextRun{text, 10}, 1).id(id); };
  node::FlexFrame atLeast30;
  atLeast30.minWidth = 30;
  atLeast30.maxWidth = kInfinity;
  struct Row {
    const char* name;
    Node root;
    double was, writing;
  };
  // Second row: "writing" is offered all 100, takes 80, and "was" is cut to the 20 left. Third
  // row: 30 is held back first, so "writing" is offered 70 and fills it.
  const Row rows[] = {
      {"equal priorities: the less flexible first",
       HStack({line("aaaaaaaaaa", "was"), line("bbbbbbbbbbbbbbbb", "writing")}, 0), 50, 50},
      {"the lower priority gives way",
       HStack({line("aaaaaaaaaa", "was").layoutPriority(-1), line("bbbbbbbbbbbbbbbb", "writing")}, 0), 20, 80},
      {"a least size is kept back for the lower priority",
       HStack({line("aaaaaaaaaa", "was").frame(atLeast30).layoutPriority(-1),
               line("bbbbbbbbbbbbbbbb", "writing")},
              0),
       30, 70},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LaidOut tree = layout(row.root, {}, {100, 20}, measurer);
    // The id sits on the text inside the frame and priority wrappers, so this is the width the
    // text itself was given.
    EXPECT_DOUBLE_EQ(findSuffix(tree, "#was")->frame.width, row.was);
    EXPECT_DOUBLE_EQ(findSuffix(tree, "#writing")->frame.width, row.writing);
  }
}

TEST(Layout, SizeThatFitsAnswersIdealAndFixedSize) {
  FakeTextMeasurer measurer;
  const Node text = Text(TextRun{"abcdefghij", 10});
  // An empty proposal leaves both dimensions unspecified, so the text answers its ideal: ten
  // clusters of 5 pt, one line of 12.5.
  EXPECT_EQ(sizeThatFits(text, {}, {}, measurer), (Size{50, 12.5}));
  EXPECT_EQ(sizeThatFits(text, {}, {20.0, 100.0}, measurer).width, 20);
  // A fixed size ignores the 20 pt proposed and answers the ideal again.
  EXPECT_EQ(sizeThatFits(text.fixedSize(), {}, {20.0, 100.0}, measurer), (Size{50, 12.5}));
}

TEST(Layout, ForEachKeysAndIdsNameIdentities) {
  FakeTextMeasurer measurer;
  const Node dot = Fill(Shape::rectangle(), RGBA::black(1)).frame(1, 1);
  // The keyed children are stacked as if they were the stack's own, so three dots of 1 pt make a
  // column 3 high, centred in 10 from 3.5 down.
  const Node root = VStack({ForEach({{"x", dot}, {"y", dot}}), dot.id("z")}, 0);
  const LaidOut tree = layout(root, {}, {10, 10}, measurer);
  EXPECT_EQ(findSuffix(tree, "/k:x")->frame.y, 3.5);
  EXPECT_EQ(findSuffix(tree, "/k:y")->frame.y, 4.5);
  EXPECT_EQ(findSuffix(tree, "/#z")->frame.y, 5.5);
}

// The defaulted equality is what lets a cache tell an unchanged view from a changed one: two
// separate instances with the same value count as the same.
struct Counter {
  int value = 0;
  Node body(const Environment&) const { return Text(TextRun{std::to_string(value), 10}); }
  friend bool operator==(const Counter&, const Counter&) = default;
};

TEST(Layout, UnchangedViewIsNotRebuilt) {
  FakeTextMeasurer measurer;
  // Kept across the calls below; each call lays the view out at the root, so its identity stays
  // the same and the entry can be found again.
  BodyCache cache;
  layout(view(Counter{1}), {}, {50, 20}, measurer, &cache);
  layout(view(Counter{1}), {}, {50, 20}, measurer, &cache);
  EXPECT_EQ(cache.rebuilds(), 1);
  layout(view(Counter{2}), {}, {50, 20}, measurer, &cache);
  // The body never reads the environment, yet a changed colour scheme alone costs a rebuild: one
  // for value 1, one for value 2, one for dark.
  Environment dark;
  dark.colorScheme = ColorScheme::Dark;
  layout(view(Counter{2}), dark, {50, 20}, measurer, &cache);
  EXPECT_EQ(cache.rebuilds(), 3);
}

// Every node's identity and frame, depth first.
void framesOf(const LaidOut& n, std::vector<std::pair<std::string, Rect>>& out) {
  // A parent is recorded before its children, so equal lists mean the same nodes in the same
  // order, not just the same set of frames.
  out.emplace_back(n.identity, n.frame);
  for (const LaidOut& c : n.children) framesOf(c, out);
}

// What a layout asks its measurer, counted.
struct CountingMeasurer final : TextMeasurer {
  FakeTextMeasurer fake;
  // Mutable because the overrides that count are const.
  mutable int asked = 0;
  double advance(const TextRun& run) const override {
    ++asked;
    return fake.advance(run);
  }
  LineMetrics lineMetrics(double size, FontWeight weight) const override {
    ++asked;
    return fake.lineMetrics(size, weight);
  }
  WrappedText wrap(const AttributedText& text, double width, std::optional<int> lineLimit) const override {
    ++asked;
    return fake.wrap(text, width, lineLimit);
  }
};

struct Built {
  // The count lives outside the view, so it survives copies of the view and can be raised from the
  // const `body`; it must outlive every layout of the tree.
  int* bodies;
  Node body(const Environment&) const {
    ++*bodies;
    return HStack({Text(TextRun{"abcdefghij", 10}).id("t"), Spacer(), box(10, 10, "b")}, 4);
  }
  friend bool operator==(const Built& a, const Built& b) { return a.bodies == b.bodies; }
};

// A pass in parts does one part a call: made, it has built the views'
// bodies and asked the measurer nothing; measured, it asks; placed at the
// size measured, it asks nothing more. It answers what the whole pass does.
TEST(Layout, APassInPartsAnswersWhatTheWholePassDoes) {
  int bodies = 0;
  const Node root = VStack({view(Built{&bodies}), Text(TextRun{"one two three four", 13}).id("w")}, 2).padding(3);
  const Size room{60, 80};
  // Two measurers keep the counts of the two ways apart, so they can be compared at the end.
  CountingMeasurer whole, parted;
  std::vector<std::pair<std::string, Rect>> expected, got;
  framesOf(layout(root, {}, room, whole), expected);
  EXPECT_EQ(bodies, 1);

  LayoutInParts parts(root, {}, parted);
  // No cache is passed, so the second pass builds the body again, and does so already on
  // construction.
  EXPECT_EQ(bodies, 2);
  EXPECT_EQ(parted.asked, 0);
  (void)parts.measure({room.width, room.height});
  const int askedToMeasure = parted.asked;
  EXPECT_GT(askedToMeasure, 0);
  framesOf(parts.place(room), got);
  // The total for measuring and placing together, against the total of one whole pass.
  EXPECT_EQ(parted.asked, whole.asked);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(bodies, 2);

  // Made after the last check of `bodies`, since it builds the body once more. The height is left
  // unspecified, to cover a proposal that is only partly given.
  LayoutInParts measuredOnly(root, {}, parted);
  EXPECT_EQ(measuredOnly.measure({60.0, std::nullopt}), sizeThatFits(root, {}, {60.0, std::nullopt}, whole));
}

TEST(Layout, GeometryReaderSeesItsFrameInANamedSpace) {
  FakeTextMeasurer measurer;
  Rect seen;
  // The closure runs during `layout` and writes through the reference, so `seen` is filled only
  // once the call below returns.
  const Node reader = GeometryReader([&seen](const GeometryProxy& g) {
    seen = g.frameIn("space");
    return Empty();
  });
  const Node root = ZStack({reader.frame(10, 10).padding(EdgeInsets{40, 100, 0, 0})}, Alignment::topLeading())
                        .coordinateSpace("space");
  layout(root.frame(200, 200, Alignment::topLeading()).padding(5), {}, {210, 210}, measurer);
  // The named space starts at the stack, so the outer padding of 5 is not counted; only the inner
  // insets are, 100 from the left and 40 from the top.
  EXPECT_EQ(seen, (Rect{100, 40, 10, 10}));
}

TEST(Layout, AOneLineTextShrinksToItsRoomDownToItsLeastScale) {
  FakeTextMeasurer measurer;  // 5 pt a cluster at 10 pt: "abcdefghij" is 50 wide, 12.5 high
  struct Case {
    const char* name;
    std::optional<int> lineLimit;
    double minimumScale;
    double room;
    Size size;
    double drawnAt;                  // the type size drawn
    std::optional<double> cutAt;     // the width the drawing is cut at
  };
  // The scale is room over natural width, held at the minimum. Room 40 gives 40 / 50 = 0.8, so 8
  // pt type and a height of 10. Room 20 would need 0.4 but stops at 0.6: 6 pt type, 30 wide, cut
  // at 20.
  const Case cases[] = {
      {"fits: its own size", 1, 0.6, 60, {50, 12.5}, 10, std::nullopt},
      {"shrinks just enough", 1, 0.6, 40, {40, 10}, 8, std::nullopt},
      {"at the least scale exactly", 1, 0.6, 30, {30, 7.5}, 6, std::nullopt},
      {"below the least scale: shrunk, then cut", 1, 0.6, 20, {20, 7.5}, 6, 20.0},
      {"no shrinking allowed: cut", 1, 1, 40, {40, 12.5}, 10, 40.0},
      {"more than one line: wraps instead", std::nullopt, 0.6, 40, {40, 25}, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    node::Text kind;
    kind.text = TextRun{"abcdefghij", 10};
    kind.lineLimit = c.lineLimit;
    kind.minimumScale = c.minimumScale;
    const Node text(kind);
    // The id is set before the frame, so the lookup finds the text with its own size and not the
    // frame of the full room.
    const Node root = text.id("t").frame(c.room, 30, Alignment::topLeading());
    EXPECT_EQ(sizeThatFits(text, {}, {c.room, 30.0}, measurer), c.size) << c.name;
    const LaidOut tree = layout(root, {}, {c.room, 30}, measurer);
    EXPECT_EQ(findSuffix(tree, "#t")->frame.size(), c.size) << c.name;
    RecordingCanvas canvas;
    draw(tree, canvas);
    const auto drawn = canvas.entries(RecordingCanvas::Op::Text);
    // The next line indexes the first entry, so a wrong count must stop here.
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(drawn[0].attributed.runs.at(0).size, c.drawnAt) << c.name;
    // The row that wraps is left out: its `cutAt` is not compared.
    if (c.lineLimit == 1) {
      EXPECT_EQ(drawn[0].width, c.cutAt) << c.name;
    }
  }
}

}  // namespace
}  // namespace layout_test
}  // namespace tavilune::ui
