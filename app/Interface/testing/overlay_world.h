// What a test of an overlay stands on: the simulated desktop, the
// application's preferences and a fake measurer, with the drags and releases
// the overlay's catcher reports recorded, and the checks every overlay's
// windows share.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/Interface/lasso_catcher.h"
#include "app/Interface/paper_preferences.h"
#include "platform/sim/desktop.h"
#include "ui/fake_text_measurer.h"

namespace tavilune::app::testing {

struct OverlayWorld {
  // Records what `overlay`'s catcher reports into `dragged` and `released`.
  template <class Overlay>
  void record(Overlay& overlay) {
    overlay.onDrag = [this](ui::Rect r, ui::Point c) { dragged.emplace_back(r, c); };
    overlay.onRelease = [this](const kit::RectangleDrag::Ended& e) { released.push_back(e); };
  }
  // The main screen, numbered 1, and a second one above it.
  void twoScreens();
  // A press dragged from (200, 700) over (260, 640) to (300, 600): one drag
  // and a rectangle released, in accessibility points.
  void dragOnceAcrossTheWindow();

  // Both windows stand at the main-menu level, the drawing panel over the
  // whole main screen letting presses through, the catcher over the window
  // at (100, 100, 600, 400) when `catcherUp`.
  static void expectStanding(const platform::Panel* drawing, LassoCatcher* catcher, bool catcherUp);
  // The marks view shows a lasso (with its corner) as asked, and the one
  // mark and the window being read when `drawn`.
  template <class MarksView>
  static void expectShows(const MarksView& shown, bool lasso, bool corner, bool drawn) {
    EXPECT_EQ(shown.lasso.has_value(), lasso);
    if (shown.lasso) {
      EXPECT_EQ(shown.lasso->corner.has_value(), corner);
    }
    EXPECT_EQ(shown.marks.size(), drawn ? 1u : 0u);
    EXPECT_EQ(shown.reading.has_value(), drawn);
  }

  platform::sim::Desktop desktop;
  PaperPreferences preferences{desktop.defaults()};
  ui::FakeTextMeasurer measurer;
  std::vector<std::pair<ui::Rect, ui::Point>> dragged;
  std::vector<kit::RectangleDrag::Ended> released;
};

}  // namespace tavilune::app::testing
