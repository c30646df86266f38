#include "ui/canvas_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/cairo_canvas.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace {

void drawOn(CairoCanvas& canvas) {
  canvas.text(AttributedText({TextRun("Wrap 10 of 11 words here, then cut", 13)}), {4, 4}, 90.0, 2,
              RGBA::unit(0, 0, 0, 1), {});
}

// A canvas drawn after another on the same canvas text draws each text as a
// canvas of its own does, at its own scale, and lays out nothing again.
TEST(CanvasText, CanvasesDrawnOneAfterAnotherOnItDrawAsCanvasesOfTheirOwn) {
  struct Case {
    const char* name;
    double first, second;
  };
  const Case cases[] = {{"the same scale", 2, 2}, {"a finer scale", 1, 2}, {"a coarser scale", 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shared = std::make_shared<CanvasText>();
    {
      CairoCanvas before({240, 80}, c.first, shared);
      drawOn(before);
    }
    CairoCanvas after({240, 80}, c.second, shared), own({240, 80}, c.second);
    drawOn(after);
    drawOn(own);
    EXPECT_EQ(testing::largestDifference(after, own), 0);
    EXPECT_EQ(shared->layouts().size(), 1u);
  }
}

}  // namespace
}  // namespace tavilune::ui
