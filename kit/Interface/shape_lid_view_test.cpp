// The chooser's lid: which segment stands on a highlight, and the weight and
// colour of each title.
#include "kit/Interface/shape_lid_view.h"

#include <gtest/gtest.h>

#include "kit/Interface/pile_layout.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "kit/Interface/testing/scheme_goldens.h"
#include "ui/testing/golden.h"

namespace tavilune::kit {
namespace shape_lid_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;
const ui::testing::Goldens kGoldens("kit/Interface/goldens");

ShapeChoice chosen(PasteShape shape) { return {shape, 3, {"a", "b", "c"}, false}; }

// The same choice goes into the scene and the call, so the capsule and the slots are worked out
// for one state. The lid is the slot at index 1; at() throws if the layout gives fewer.
PileSlot lidSlot(const ui::TextMeasurer& measurer, const ShapeChoice& choice) {
  PileScene scene;
  scene.shapes = choice;
  return PileLayout::shapeSlots(measurer, choice, scene, PileLayout::capsuleFor(scene, PileMetrics::standard()),
                                PileMetrics::standard())
      .slots.at(1);
}

// Lays the lid out at exactly its slot's size from the top left, so drawn positions count from the
// slot's corner. The comparison of highlights with targets below depends on this.
ui::LaidOut laidOut(const ShapeLidView& lid, const ui::TextMeasurer& measurer, ui::ColorScheme scheme) {
  ui::Environment env;
  env.colorScheme = scheme;
  return ui::layout(ui::view(lid).frame(lid.slot.frame.width, lid.slot.frame.height, ui::Alignment::topLeading()),
                    env, lid.slot.frame.size(), measurer);
}

TEST(ShapeLidView, TheChosenAndHoveredSegmentsStandOnAHighlight) {
  const ui::FakeTextMeasurer measurer;
  const Tokens& t = Tokens::light();
  using H = PileHit;
  struct Case {
    PasteShape shape;
    std::optional<PileHit> hover;
    std::vector<std::string> highlighted;  // titles over a highlight, left to right
  };
  // Hovering another shape gives two highlights, hovering the chosen one still gives one, and a
  // hit on the bare lid adds none.
  const Case cases[] = {
      {PasteShape::lines, std::nullopt, {"Lines"}},
      {PasteShape::lines, H{H::Shape{PasteShape::oneRow}}, {"Lines", "One Row"}},
      {PasteShape::nameValue, H{H::Shape{PasteShape::nameValue}}, {"Name=Value"}},
      {PasteShape::withCommas, H{H::Bare::lid}, {"With Commas"}},
  };
  for (const Case& c : cases) {
    const ShapeLidView lid{lidSlot(measurer, chosen(c.shape)), chosen(c.shape), c.hover};
    ui::RecordingCanvas canvas;
    ui::draw(laidOut(lid, measurer, ui::ColorScheme::Light), canvas);

    std::vector<ui::Rect> highlights;
    // A highlight is recognised by its paint alone: the segment's edge is drawn in a different
    // token, hoverLight.
    for (const auto& f : canvas.entries(Op::Fill))
      if (f.paint == ui::Paint{t.hoverTint}) highlights.push_back(f.bounds);
    std::vector<std::string> over;
    // Matches by exact bounds after moving each target to the lid's own origin. A highlight that
    // is off by any amount finds no target, and its title is then missing from the list.
    for (const auto& h : highlights)
      for (const PileTarget& target : lid.slot.targets)
        if (target.rect.offset(-lid.slot.frame.x, -lid.slot.frame.y) == h)
          over.emplace_back(std::get<H::Shape>(target.hit.value).shape.title());
    EXPECT_EQ(over, c.highlighted) << c.shape.rawValue();

    const auto texts = canvas.entries(Op::Text);
    // The chooser's name and four shape titles. The name is expected first, and the loop below
    // takes the rest as segments.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, "Paste All As");
    EXPECT_EQ(texts[0].attributed.runs.at(0).weight, ui::FontWeight::Semibold);
    EXPECT_EQ(texts[0].attributed.runs.at(0).size, 13);
    for (std::size_t i = 1; i < texts.size(); ++i) {
      const ui::TextRun& run = texts[i].attributed.runs.at(0);
      // The hovered title is held to the same weight and colour as an idle one; only the choice
      // may change them.
      const bool isChosen = texts[i].text == c.shape.title();
      EXPECT_EQ(run.weight, isChosen ? ui::FontWeight::Semibold : ui::FontWeight::Medium) << texts[i].text;
      EXPECT_EQ(run.color, isChosen ? t.label : t.label2) << texts[i].text;
      EXPECT_EQ(run.size, 12);
    }
  }
}

TEST(ShapeLidView, ATargetThatIsNotAShapeDrawsNothing) {
  const ui::FakeTextMeasurer measurer;
  ShapeLidView lid{lidSlot(measurer, chosen(PasteShape::lines)), chosen(PasteShape::lines), std::nullopt};
  // Captures the lid by reference, so the second call draws it with the target and hover added in
  // between.
  const auto count = [&] {
    ui::RecordingCanvas canvas;
    ui::draw(laidOut(lid, measurer, ui::ColorScheme::Light), canvas);
    return canvas.entries().size();
  };
  const auto before = count();
  // The extra target is also made the hovered one, so it would gain a highlight if hover were
  // looked at before the kind of hit.
  lid.slot.targets.push_back({PileHit{PileHit::Bare::menu}, {lid.slot.frame.x, lid.slot.frame.y, 30, 24}});
  lid.hover = PileHit{PileHit::Bare::menu};
  EXPECT_EQ(count(), before);
}

TEST(ShapeLidViewGolden, LinesChosenOneRowHovered) {
  const ui::PangoTextMeasurer measurer;
  const ShapeLidView lid{lidSlot(measurer, chosen(PasteShape::lines)), chosen(PasteShape::lines),
                         PileHit{PileHit::Shape{PasteShape::oneRow}}};
  kit::testing::expectInBothSchemes(
      kGoldens,
      [&lid](bool dark) {
        // The lid paints no background of its own, so a card in a light or dark tone goes behind
        // it to show the highlights against.
        const ui::Node card = ui::Fill(ui::Shape::capsule(), dark ? RGBA(44, 44, 48, 1) : RGBA(250, 250, 252, 1));
        // The 8 points of padding on each side are the 16 added to the picture's width and height
        // below.
        return ui::ZStack({card, ui::view(lid)}).padding(8);
      },
      {lid.slot.frame.width + 16, lid.slot.frame.height + 16}, "shape-lid");
}

}  // namespace
}  // namespace shape_lid_view_test
}  // namespace tavilune::kit
