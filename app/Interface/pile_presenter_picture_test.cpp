// The open pile as the presenter lays it out and faces it, over the real
// Flow, drawn and compared with the pile's own reviewed pictures: what the
// presenter publishes is what those pictures show.
#include <gtest/gtest.h>

#include "app/Interface/testing/pile_side_world.h"
#include "kit/Interface/testing/pile_picture.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {
namespace pile_presenter_picture_test {
namespace {

TEST(PilePresenterPicture, TheOpenPileIsThePilesOwnPicture) {
  static const ui::PangoTextMeasurer pango;
  const ui::testing::Goldens goldens("kit/Interface/goldens");
  const struct {
    const char* name;
    int64_t rows;
    bool bothSchemes;
  } cases[] = {{"up-10", 10, true}, {"up-3", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PileSideWorld w(std::nullopt, &pango);
    w.openSamplePile(c.rows);
    ASSERT_TRUE(w.state().pile.has_value());
    kit::testing::expectPilePicture(goldens, w.pile(), w.state().openContent, w.state().face,
                                    w.presenter->metrics(), pango, c.name, c.bothSchemes);
  }
}

}  // namespace
}  // namespace pile_presenter_picture_test
}  // namespace tavilune::app
