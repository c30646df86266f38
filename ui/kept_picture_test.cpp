/*
 * Draws a small pane through one kept picture, changes it, and compares the pixels with the same
 * pane drawn whole on a canvas of its own. The count of redrawn pixels tells how the picture was
 * made: none, some or all of it. Holding on to a returned picture matters, since it makes the next
 * draw start a new canvas.
 */
#include "ui/kept_picture.h"

#include <gtest/gtest.h>

#include "ui/pango_text_measurer.h"
#include "ui/render.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_picture_test {
namespace {

// What a small settings pane shows: a labelled switch whose knob casts a
// shadow, a card with a wide shadow beside it, a gradient ground and a
// blurred dot, each of which one row below changes.
struct Shown {
  bool on = false;
  std::string label = "Let the bar make proposals";
  double cardX = 0;
  double cardY = 0;
  std::string footnote = "Unchanged words";
  bool cardTranslucent = false;
  std::string caption = "Under the card";
};

Node pane(const Shown& s) {
  const Node knob = Fill(Shape::ellipse(), RGBA::white(1)).frame(18, 18).shadow(RGBA::black(0.3), 2, 0, 1);
  const Node track = Fill(Shape::capsule(), s.on ? RGBA(52, 199, 89, 1) : RGBA(200, 200, 200, 1)).frame(38, 22);
  // A knob of 18 centred in a track of 38 has 10 on each side; moved 8 either way it stops 2 short
  // of the end.
  const Node toggle = ZStack({track, knob.offset(s.on ? 8 : -8, 0)});
  // Opacity wraps the shadow and the offset wraps both, so a fade or a move takes in the card with
  // its shadow.
  const Node card = Fill(Shape::roundedRectangle(8), RGBA::white(1))
                        .frame(100, 36)
                        .overlay(Text(TextRun("Card", 12)))
                        .shadow(RGBA::black(0.4), 6, 0, 3)
                        .opacity(s.cardTranslucent ? 0.6 : 1)
                        .offset(s.cardX, s.cardY);
  const LinearGradient ground{{{RGBA(240, 240, 245, 1), 0}, {RGBA(210, 214, 230, 1), 1}}};
  // The ground covers all 400 by 260 points, so a cleared box is right again only once the ground
  // under it is redrawn too.
  return ZStack({Fill(Shape::rectangle(), ground).frame(400, 260),
                 VStack({HStack({Text(TextRun(s.label, 13)), Spacer(), toggle}).padding(8).frame(380, 40),
                         HStack({VStack({card, Text(TextRun(s.caption, 11))}, 2, HAlign::Leading), Spacer()}).frame(380, 90),
                         HStack({Text(TextRun(s.footnote, 11)), Spacer(),
                                 Fill(Shape::ellipse(), RGBA::unit(0, 0, 1, 1)).frame(12, 12).blur(3)})
                             .frame(380, 30)},
                        6)});
}

class KeptPictureTest : public ::testing::Test {
 protected:
  // Laid out once and shared by the closure, so the recording run and the painting run draw the
  // same tree.
  KeptPicture::Drawing drawingOf(const Shown& s) const {
    auto tree = std::make_shared<LaidOut>(layout(pane(s), {}, {400, 260}, measurer));
    return [tree](Canvas& c) { draw(*tree, c); };
  }
  std::shared_ptr<const CairoCanvas> show(const Shown& s, double scale = 2) {
    return kept.draw({400, 260}, scale, drawingOf(s));
  }
  // The same drawing on a picture of its own, drawn whole.
  std::unique_ptr<CairoCanvas> whole(const Shown& s, double scale = 2) const {
    auto canvas = std::make_unique<CairoCanvas>(Size{400, 260}, scale, text);
    drawingOf(s)(*canvas);
    return canvas;
  }
  static bool samePixels(const CairoCanvas& a, const CairoCanvas& b) {
    return a.pixelWidth() == b.pixelWidth() && a.pixelHeight() == b.pixelHeight() &&
           testing::largestDifference(a, b) == 0;
  }
  // At scale 2 this is 800 by 520, or 416000 pixels; at 1 it is 104000.
  long long allPixels(double scale = 2) const { return static_cast<long long>(400 * scale) * (260 * scale); }

  const PangoTextMeasurer measurer;
  // Must stay above `kept`, which is initialised from it in declaration order.
  std::shared_ptr<CanvasText> text = std::make_shared<CanvasText>();
  KeptPicture kept{text};
};

TEST_F(KeptPictureTest, DrawnAgainWhereItChangedEqualsDrawnWhole) {
  const Shown before;
  Shown flipped = before;
  flipped.on = true;
  Shown relabelled = before;
  relabelled.label = "Let the bar make no proposals";
  Shown moved = before;
  moved.cardX = 30;
  Shown nudged = before;  // half a point: the card's shadow lands between pixels
  // At scale 1 this is half a pixel, at 2 a whole one.
  nudged.cardY = 0.5;
  Shown faded = before;
  faded.cardTranslucent = true;
  Shown footnote = before;  // a text beside a blur
  footnote.footnote = "Changed words beside the dot";
  Shown caption = before;  // within the card's shadow, not on the card
  caption.caption = "Under the card, in its shadow";
  Shown several = flipped;
  several.footnote = footnote.footnote;
  const struct {
    const char* name;
    Shown after;
  } cases[] = {{"a switch flipped", flipped},      {"a text changed", relabelled},
               {"a view moved", moved},             {"a shadow moved by half a point", nudged},
               {"a shadowed view faded", faded},    {"a text beside a blur", footnote},
               {"a text in a shadow's reach", caption},
               {"two changes apart", several}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const double scale : {1.0, 2.0}) {
      // The result is dropped, so the next draw may reuse the canvas; the scale differs from the
      // pass before, so this one is drawn whole.
      show(before, scale);
      const auto again = show(c.after, scale);
      EXPECT_GT(kept.redrawnPixels(), 0);
      // Under half, 208000 at scale 2, shows that boxes were redrawn and not the whole.
      EXPECT_LT(kept.redrawnPixels(), allPixels(scale) / 2);
      EXPECT_TRUE(samePixels(*again, *whole(c.after, scale))) << "at " << scale << "x";
      // And back, which undoes each change where it was made.
      EXPECT_TRUE(samePixels(*show(before, scale), *whole(before, scale))) << "back at " << scale << "x";
    }
  }
}

TEST_F(KeptPictureTest, NothingChangedDrawsNothing) {
  show({});
  const auto again = show({});
  // Equal records give an empty list of boxes, not a missing one, so nothing is cleared or
  // painted; a missing one would count 416000.
  EXPECT_EQ(kept.redrawnPixels(), 0);
  EXPECT_TRUE(samePixels(*again, *whole({})));
}

TEST_F(KeptPictureTest, AHeldPictureStaysAsItWasGiven) {
  const auto held = show({});
  Shown flipped;
  flipped.on = true;
  const auto next = show(flipped);
  EXPECT_NE(held.get(), next.get());
  // A flipped switch alone would redraw a small part; the full count comes from `held` sharing the
  // canvas.
  EXPECT_EQ(kept.redrawnPixels(), allPixels());
  EXPECT_TRUE(samePixels(*held, *whole({})));
  EXPECT_TRUE(samePixels(*next, *whole(flipped)));
}

TEST_F(KeptPictureTest, ANewScaleIsDrawnWhole) {
  show({}, 2);
  const auto at1 = show({}, 1);
  // The drawing is the same and the first picture was dropped, so only the scale keeps the 800 by
  // 520 canvas from being reused.
  EXPECT_EQ(kept.redrawnPixels(), allPixels(1));
  EXPECT_TRUE(samePixels(*at1, *whole({}, 1)));
}

}  // namespace
}  // namespace kept_picture_test
}  // namespace tavilune::ui
