// Readies the open pile's first frame while the Flow is on, and gives its
// picture memory back when the Flow ends: when the Flow comes on it draws the
// pile's shadows and cut-outs, and its cards and bar but for their words,
// ahead, in the bar's look and appearance, at the scale of the display in use, on
// the picture warm-up's thread, so the first frame blurs and rasterizes none
// of them; when the Flow ends, what they kept and the free pictures the
// frames left in the pool go back to the system. Nothing is held for a pile
// the person may never open before a Flow begins.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/executor.h"
#include "platform/published.h"
#include "platform/screens.h"
#include "ui/environment.h"

namespace tavilune::app {

class PictureWarmer {
 public:
  struct Needs {
    platform::Executor& executor;
    const platform::Screens& screens;
    // Whether the Flow is on: now, then at each change.
    platform::Stream<bool> flowIsOn;
    // What the bar's pieces are drawn in now: the look and appearance the
    // pile's cards are readied in when the Flow comes on.
    std::function<ui::Environment()> piecesEnvironment;
  };
  explicit PictureWarmer(Needs needs);
  // Its drawings ahead stop with it.
  ~PictureWarmer();
  PictureWarmer(const PictureWarmer&) = delete;
  PictureWarmer& operator=(const PictureWarmer&) = delete;

  // The display the bar stands on: the main one, else the first.
  static std::optional<platform::Display> displayInUse(const platform::Screens& screens);
  // Its scale; 2 when none is known.
  static double scaleOf(const platform::Screens& screens);

  // Draws the shadows of a pile open over a full stack of copies, at
  // `scale`, as the shadow window draws them, and what lies under the words
  // of its cards and its bar, as the card's kept picture and the bar window
  // draw them, in `pieces` (the bar's look and appearance), so their first
  // pictures draw only the words.
  static std::vector<std::function<void()>> pileDrawings(double scale, const ui::Environment& pieces);

 private:
  void flowIs(bool on);
  void takeWhatWasDrawn();

  platform::Executor& executor_;
  const platform::Screens& screens_;
  const std::function<ui::Environment()> piecesEnvironment_;
  bool on_ = false;
  platform::Subscription watch_;
  // While drawings are under way: the main thread takes each one's pictures
  // in a short turn of its own, not in the first frame that needs them.
  platform::Timer taking_;
};

}  // namespace tavilune::app
