// The first frame of a new process, for the first-frame benchmarks, which
// start this once an iteration: `tavilune_first_frame pile|settings
// cold|warmed` prints the first frame's milliseconds, then a later frame's
// (for the pile, then the longest main-thread turn, in CPU milliseconds, of
// the pause before the opening; 0 when cold).
// The pile's frame is its opening with 500 copies waiting, both of the bar's
// windows drawn at 2×; the settings' is General opened and drawn at 2×.
// "warmed" lets the warm-ups finish first (the launch's fonts; for the pile
// what the Flow's coming on draws ahead, then a pause after the last copy a
// second longer than the cards wait for, in which the cards it shows first
// are drawn; for the settings window its screen measured and drawn ahead),
// as they do while a person has not yet opened anything; "cold" leaves them
// out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "app/Interface/picture_warmer.h"
#include "app/Interface/pile_cards_ahead.h"
#include "app/Interface/text_warmer.h"
#include "app/Paper/paper_wiring.h"
#include "bench/worlds/open_pile_world.h"
#include "bench/worlds/text_warm_up_ended.h"
#include "bench/worlds/wired_app.h"
#include "ui/cairo_canvas.h"
#include "ui/pango_text_measurer.h"
#include "ui/picture_warm_up.h"
#include "ui/text_warm_up.h"

namespace tavilune::bench {
namespace {

using Intent = app::PilePresenterModel::Intent;

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void pile(bool warmed) {
  if (warmed) ui::TextWarmUp::begin(app::TextWarmer::plan({2}));
  const ui::PangoTextMeasurer measurer;
  auto w = fiveHundredWaiting(measurer);
  // The Flow is on while copies wait: its warm-up draws the pile ahead.
  platform::Published<bool> flowOn{warmed};
  const app::PictureWarmer pictures(
      {.executor = w->desktop.executor(),
       .screens = w->desktop.screens(),
       .flowIsOn = flowOn.stream(),
       .piecesEnvironment = [&w] {
         return app::NotifPanelController::piecesEnvironment(w->desktop.appearance().current(),
                                                             w->panels->look().shown().value());
       }});
  std::chrono::nanoseconds longestIdleTurn{0};
  if (warmed) {
    w->settle();
    letTheTextWarmUpFinish();
    ui::PictureWarmUp::waitForThread();
    // The idle turns of a person's pause after the last copy: they take
    // what was drawn and, once the copies have settled, draw the cards
    // the pile shows first.
    w->desktop.executor().timeMainTurnsOnCpu(
        [&](std::chrono::nanoseconds cpu) { longestIdleTurn = std::max(longestIdleTurn, cpu); });
    w->desktop.advance(app::PileCardsAhead::kQuiet + std::chrono::seconds(1));
    w->desktop.executor().timeMainTurnsOnCpu(nullptr);
  }
  PileWindows windows;
  const auto open = [&] {
    w->presenter->perform({Intent::TogglePile{}});
    w->settle();
    windows.draw(*w->panels);
  };
  const double first = millisecondsOf(open);
  w->presenter->perform({Intent::TogglePile{}});
  w->settle();
  const double later = millisecondsOf(open);
  std::printf("%.3f %.3f %.3f\n", first, later, std::chrono::duration<double, std::milli>(longestIdleTurn).count());
}

void settings(bool warmed) {
  WiredApp w;
  if (warmed) {
    letTheTextWarmUpFinish();
    // The idle turns after the fonts, which measure, lay out and draw the
    // settings screen.
    w.world.desktop.advance(std::chrono::milliseconds(200));
  }
  ui::WindowHost* host = nullptr;
  std::shared_ptr<const ui::CairoCanvas> held;
  const double first = millisecondsOf([&] {
    w.app->paper().openSettings(paper::SettingsPane::general);
    w.world.desktop.runUntilIdle();
    host = w.app->paper().settingsWindow()->host();
    held = host->picture(2);
  });
  // The first picture still held, the later one is drawn whole, not only
  // where it changed (nothing did).
  const double later = millisecondsOf([&] { (void)host->picture(2); });
  std::printf("%.3f %.3f\n", first, later);
}

}  // namespace
}  // namespace tavilune::bench

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "cold") != 0 && std::strcmp(argv[2], "warmed") != 0)) {
    std::fprintf(stderr, "usage: %s pile|settings cold|warmed\n", argv[0]);
    return 2;
  }
  const bool warmed = std::strcmp(argv[2], "warmed") == 0;
  // A cold run takes the font map before the launch could warm it.
  if (!warmed) tavilune::ui::TextWarmUp::takeOver();
  if (std::strcmp(argv[1], "pile") == 0) {
    tavilune::bench::pile(warmed);
  } else if (std::strcmp(argv[1], "settings") == 0) {
    tavilune::bench::settings(warmed);
  } else {
    std::fprintf(stderr, "no such frame: %s\n", argv[1]);
    return 2;
  }
  return 0;
}
