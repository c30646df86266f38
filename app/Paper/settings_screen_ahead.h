// The settings screen made ready before the window first opens, in short
// main-queue turns once the launch's fonts are loaded: its words measured
// into the window's measurer a slice a turn, then its size measured (which
// finds them kept), then the screen laid out at that size, then drawn a
// band at a time at the display's scale into a text store the window's
// pictures go on drawing with, so the first picture finds its words shaped
// and its kept drawings made, and the first layout finds what the screen
// measures. What draws no words (a stage's backdrop, a glass's shadows, a
// key's skirt) is drawn for its bands on the picture warm-up's thread
// meanwhile, and those bands come last, so the main thread paints what was
// kept there.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Paper/settings_screen_ahead_texts.h"
#include "app/Paper/settings_window_controller.h"
#include "base/weak_callbacks.h"
#include "platform/executor.h"
#include "ui/canvas_text.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"

namespace tavilune::app {

class SettingsScreenAhead {
 public:
  struct Needs {
    platform::Executor& executor;
    // The scale the window will draw at.
    double scale = 2;
  };
  // Over `screen`, a controller that makes no window.
  SettingsScreenAhead(Needs needs, std::unique_ptr<SettingsWindowController> screen);
  SettingsScreenAhead(const SettingsScreenAhead&) = delete;
  SettingsScreenAhead& operator=(const SettingsScreenAhead&) = delete;

  // Takes each step on a turn of its own, the first too: the caller's turn
  // (the fonts' warmer's, making this) and a layout of the screen are most
  // of a millisecond each, so each pass over the whole screen is taken in
  // parts, a part a turn: resolved, measured, placed. The first step lays
  // out a few of the screen's pieces alone, so what a first layout does
  // once (its code and memory first touched) is shared with a turn of its
  // own. Going away stops what is left.
  void start();
  // One step; false once none is left.
  bool step();
  bool done() const { return laidOut_ && !tree_; }
  // Whether the screen's words are measured into the window's measurer.
  bool wordsMeasured() const { return words_ == Words::kept; }

  // What was drawn so far, for the window's pictures.
  const std::shared_ptr<ui::CanvasText>& text() const { return text_; }
  // What the screen's layout measured; none before it was laid out.
  const paper::SettingsViewMemory* measured() const { return laidOut_ ? screen_->memory().get() : nullptr; }

  // The height of a band, in points: its picture stays small enough to
  // come from ordinary memory, not what is prepared for the windows.
  static double bandHeight(double width, double scale);
  // How long a turn measures words for, a text more at most (a wrap of a
  // long help text is up to 0.2 ms): a turn of the main thread's, with the
  // text over it, stays well within a millisecond.
  static constexpr std::chrono::nanoseconds measuringBudget = std::chrono::microseconds(250);

 private:
  void drawBand(int band);
  // Draws the screen's wordless pieces (a stage's backdrop, a glass's
  // shadows, a key's skirt) in each band they stand in, at the window's
  // scale, on the picture warm-up's thread; those bands, in order.
  std::vector<int> drawWordlessAhead(double bandHeight);
  void postNext();
  // A step of measuring the screen's words ahead; false once they are kept.
  bool measureWords();
  // How a pass over the whole screen ends: the size it measured, and the
  // tree when it was laid out.
  struct PassEnd {
    ui::Size size;
    std::optional<ui::LaidOut> tree;
  };
  // The next part of a pass over the screen, one a turn: the screen
  // resolved by `resolve`, then measured (as it opens, or at `at`), then
  // placed at `at`; a whole pass is more than a turn may take. Its end on
  // the turn it ends, else none.
  std::optional<PassEnd> nextPart(const std::function<ui::LayoutInParts()>& resolve, std::optional<ui::Size> at);

  Needs needs_;
  std::unique_ptr<SettingsWindowController> screen_;
  std::shared_ptr<ui::CanvasText> text_ = std::make_shared<ui::CanvasText>();
  // What the measuring asks of the measurer: its runs and line metrics,
  // then its wraps, in rounds, then what the layout at the size found asks
  // more; each gathered, then measured a slice a turn.
  enum class Words { runs, wraps, laidOutWraps, kept };
  Words words_ = Words::runs;
  bool gathered_ = false;
  // The layout engine's first use taken on a turn before the screen's first layout.
  bool warmed_ = false;
  // Rounds of wraps measured, for the measuring or the layout: each wrap
  // measured can change the widths offered to the others, and a few rounds
  // settle every width the screen asks for.
  int wrapRounds_ = 0;
  static constexpr int kMostWrapRounds = 4;
  std::optional<AheadTexts> texts_;
  ui::FakeTextMeasurer standIn_;
  std::optional<ui::Size> size_;
  // The pass under way, and whether it was measured.
  std::optional<ui::LayoutInParts> pass_;
  bool passMeasured_ = false;
  bool laidOut_ = false;
  // Until its last band is drawn.
  std::optional<ui::LaidOut> tree_;
  int bands_ = 0;
  // The bands in the order they are drawn, and how many were.
  std::vector<int> order_;
  int band_ = 0;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
