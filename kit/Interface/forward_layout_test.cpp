// The chooser's geometry: land heights, the cells and the count of those
// left out, the head's targets in each direction and for a record, and the
// two slots above and below the bar with how far they reach.
#include "kit/Interface/forward_layout.h"

#include <gtest/gtest.h>

#include "ui/fake_text_measurer.h"

namespace tavilune::kit {
namespace forward_layout_test {
namespace {

using Rect = ui::Rect;
using Record = ForwardChooser::Record;

// The cells are numbered from 1 and share one title, since the layout looks at how many cells
// there are and does not measure their titles.
ForwardChooser chooser(int64_t n, FillDirection direction, int64_t perRow = 3,
                       std::optional<Record> record = std::nullopt) {
  std::vector<ForwardChooser::Cell> cells;
  for (int64_t i = 1; i <= n; ++i) cells.push_back({i, "c"});
  return ForwardChooser::make(std::move(cells), direction, perRow, 0, ForwardTarget::sheet,
                              record);
}

// Every cluster 6 points wide at the type's 12 points.
const ui::FakeTextMeasurer measurer{0.5};

PileHit forward(ForwardHit hit) { return PileHit{PileHit::Forward{hit}}; }
PileHit segment(FillDirection d) { return forward(ForwardHit{ForwardHit::Direction{d}}); }

// The 21 of an empty land is its top and bottom margin together. The first row adds 26, and each
// further row adds 26 and a gap of 7.
TEST(ForwardLayout, LandHeights) {
  EXPECT_EQ(ForwardLayout::landHeight(0, ForwardLayout::spec), 21);
  EXPECT_EQ(ForwardLayout::landHeight(1, ForwardLayout::spec), 47);
  EXPECT_EQ(ForwardLayout::landHeight(2, ForwardLayout::spec), 80);
  EXPECT_EQ(ForwardLayout::landHeight(3, ForwardLayout::spec), 113);
  EXPECT_EQ(ForwardLayout::spec, ForwardLayout::Metrics{});
  ForwardLayout::Metrics other;
  // A single changed field must make the metrics unequal.
  other.type = 13;
  EXPECT_NE(other, ForwardLayout::spec);
}

TEST(ForwardLayout, CellsInALandThreeHundredWide) {
  const Rect land{0, 0, 300, 113};
  struct Case {
    std::string name;
    ForwardChooser chooser;
    std::vector<std::vector<Rect>> rows;
    std::optional<Rect> more;
  };
  // Grid 10 by 3 has nine places, so eight cells and the count fill them, each (300 - 24 - 24) / 3
  // = 84 wide. Down 5 keeps an empty third row in the list, and the count stands at its start over
  // the full 276. Across 6 fills its row exactly and needs no count.
  const Case cases[] = {
      {"Grid 10 by 3",
       chooser(10, FillDirection::grid, 3),
       {{{12, 10, 84, 26}, {108, 10, 84, 26}, {204, 10, 84, 26}},
        {{12, 43, 84, 26}, {108, 43, 84, 26}, {204, 43, 84, 26}},
        {{12, 76, 84, 26}, {108, 76, 84, 26}}},
       Rect{204, 76, 84, 26}},
      {"Across 8",
       chooser(8, FillDirection::across),
       {{{12, 10, 36, 26}, {60, 10, 36, 26}, {108, 10, 36, 26}, {156, 10, 36, 26},
         {204, 10, 36, 26}}},
       Rect{252, 10, 36, 26}},
      {"Down 5", chooser(5, FillDirection::down), {{{12, 10, 276, 26}}, {{12, 43, 276, 26}}, {}},
       Rect{12, 76, 276, 26}},
      {"Across 6",
       chooser(6, FillDirection::across),
       {{{12, 10, 36, 26}, {60, 10, 36, 26}, {108, 10, 36, 26}, {156, 10, 36, 26},
         {204, 10, 36, 26}, {252, 10, 36, 26}}},
       std::nullopt},
      {"none", chooser(0, FillDirection::across), {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto made = ForwardLayout::cells(c.chooser, land, ForwardLayout::spec);
    EXPECT_EQ(made.rows, c.rows) << c.name;
    EXPECT_EQ(made.more, c.more) << c.name;
  }
  // The land's own origin carries the cells with it.
  const auto moved =
      ForwardLayout::cells(chooser(9, FillDirection::grid, 3), {7, -120, 300, 113},
                           ForwardLayout::spec);
  // Nine cells fill the three rows by themselves. The last stands at 204 and 76 within the land,
  // so at 7 + 204 = 211 and -120 + 76 = -44 here, and there is no count.
  EXPECT_EQ(moved.rows[2][2], (Rect{211, -44, 84, 26}));
  EXPECT_EQ(moved.more, std::nullopt);
}

TEST(ForwardLayout, HeadTargets) {
  // The right edge is 7 + 306 = 313, and the targets start 5 inside it, at 308.
  const Rect head{7, -157, 306, 32};
  // Segments 22 wider than their titles; the step words "3 per row" are 54.
  using Targets = std::vector<PileTarget>;
  // Listed in the order headTargets makes them, from the right. "Grid" and "Down" are 4 * 6 + 22 =
  // 46 wide and "Across" 6 * 6 + 22 = 58, which gives 262, 216 and 158.
  const Targets across = {
      {segment(FillDirection::grid), {262, -153, 46, 24}},
      {segment(FillDirection::down), {216, -153, 46, 24}},
      {segment(FillDirection::across), {158, -153, 58, 24}},
  };
  // The stepper takes the right end: More from 286 to 308, the words between gaps of 8, Fewer from
  // 194 to 216. After one more gap the segments end at 186, with the same widths as above.
  const Targets grid = {
      {forward(ForwardHit{ForwardHit::More{}}), {286, -152, 22, 22}},
      {forward(ForwardHit{ForwardHit::Fewer{}}), {194, -152, 22, 22}},
      {segment(FillDirection::grid), {140, -153, 46, 24}},
      {segment(FillDirection::down), {94, -153, 46, 24}},
      {segment(FillDirection::across), {36, -153, 58, 24}},
  };
  EXPECT_EQ(ForwardLayout::headTargets(chooser(4, FillDirection::across), head, measurer,
                                       ForwardLayout::spec),
            across);
  // Down gives the same rectangles as Across because this measurer makes Semibold and Medium
  // equally wide. With real fonts the chosen segment's width may differ.
  EXPECT_EQ(ForwardLayout::headTargets(chooser(4, FillDirection::down), head, measurer,
                                       ForwardLayout::spec),
            across);
  EXPECT_EQ(ForwardLayout::headTargets(chooser(4, FillDirection::grid, 3), head, measurer,
                                       ForwardLayout::spec),
            grid);
  // A record offers no shapes, so even with Grid chosen neither the stepper nor the segments get a
  // target.
  EXPECT_TRUE(ForwardLayout::headTargets(chooser(4, FillDirection::grid, 3, Record{1, 3}), head,
                                         measurer, ForwardLayout::spec)
                  .empty());
  EXPECT_EQ(ForwardLayout::stepWords(chooser(4, FillDirection::grid, 5)),
            (ForwardLayout::StepWords{"5", " per row"}));
}

TEST(ForwardLayout, SlotsReachUpAndDown) {
  struct Case {
    ForwardChooser chooser;
    double land;
    double reach;
  };
  // Each reach is the land and 44 more: gaps of 5 and 7 and the head's 32. That this equals the
  // bar's height is chance. No cells still give the land of one row, and Down 5 needs three rows
  // because the count has one to itself.
  const Case cases[] = {
      {chooser(0, FillDirection::across), 47, 91},
      {chooser(4, FillDirection::across), 47, 91},
      {chooser(5, FillDirection::grid, 3), 80, 124},
      {chooser(5, FillDirection::down), 113, 157},
      {chooser(10, FillDirection::grid, 3), 113, 157},
  };
  for (const auto& c : cases) {
    const auto up = ForwardLayout::slots(c.chooser, true, 0, 320, 44, ForwardLayout::spec,
                                         measurer);
    // Stops before the indexing below if a slot is missing.
    ASSERT_EQ(up.slots.size(), 2u);
    EXPECT_EQ(up.reach, c.reach);
    EXPECT_EQ(up.slots[0].frame, (Rect{7, -(c.land + 5), 306, c.land}));
    // Going up, the head's top edge is the farthest point, so it lies at minus the reach.
    EXPECT_EQ(up.slots[1].frame, (Rect{7, -c.reach, 306, 32}));

    const auto down = ForwardLayout::slots(c.chooser, false, 0, 320, 44, ForwardLayout::spec,
                                           measurer);
    EXPECT_EQ(down.reach, c.reach);
    EXPECT_EQ(down.slots[0].frame, (Rect{7, 49, 306, c.land}));
    // Going down, the head's bottom edge is the farthest point and lies at the bar's 44 plus the
    // reach; its top is 32 above that.
    EXPECT_EQ(down.slots[1].frame, (Rect{7, 44 + c.reach - 32, 306, 32}));
  }

  // The x of 10 shows that the slots move with the bar: the land then starts at 10 + 7 = 17.
  const auto made = ForwardLayout::slots(chooser(4, FillDirection::grid, 3), true, 10, 320, 44,
                                         ForwardLayout::spec, measurer);
  const PileSlot& land = made.slots[0];
  const PileSlot& head = made.slots[1];
  EXPECT_EQ(land.id, "forward.land");
  const auto chosen = chooser(4, FillDirection::grid, 3);
  EXPECT_EQ(land.role, (PileSlot::Role{PileSlot::Role::Forward{chosen, ForwardPart::land}}));
  EXPECT_EQ(head.role, (PileSlot::Role{PileSlot::Role::Forward{chosen, ForwardPart::head}}));
  EXPECT_EQ(land.frame.x, 17);
  EXPECT_EQ(std::make_tuple(land.z, land.level, land.radius, land.elevation, land.farSideUp),
            std::make_tuple(4.0, int64_t{1}, 16.0, PileElevation::near, true));
  EXPECT_EQ(land.hit, PileHit{PileHit::Bare::lid});
  EXPECT_TRUE(land.targets.empty());
  EXPECT_EQ(head.id, "forward.head");
  EXPECT_EQ(std::make_tuple(head.z, head.level, head.radius, head.elevation, head.farSideUp),
            std::make_tuple(5.0, int64_t{0}, 16.0, PileElevation::near, true));
  EXPECT_EQ(head.hit, PileHit{PileHit::Bare::lid});
  // The targets are worked out from the head slot's own frame, so they share its coordinates and
  // are not counted from the head's corner.
  EXPECT_EQ(head.targets,
            ForwardLayout::headTargets(chooser(4, FillDirection::grid, 3), head.frame, measurer,
                                       ForwardLayout::spec));
  EXPECT_EQ(head.targets.size(), 5u);
}

}  // namespace
}  // namespace forward_layout_test
}  // namespace tavilune::kit
