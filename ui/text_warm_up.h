// Loads the process's fonts before the first text is measured or drawn:
// fontconfig's caches, each font the views use with its shaping, ICU's break
// rules and cairo's glyphs at each drawing scale, on a thread of its own, so
// the first bar, pile or settings window costs what a later one does.
//
// Pango's font map serves one thread at a time: the first measuring or
// drawing takes it over from the warm-up (`takeOver`), waiting at most for
// the one font being loaded, and the fonts still cold then are loaded by
// whoever draws with them, or in small steps on the main thread
// (`warmOneMore`).
#pragma once

#include <functional>
#include <vector>

#include "ui/text.h"

namespace tavilune::ui {

class TextWarmUp {
 public:
  // A font the views draw with.
  struct Font {
    double size = 13;
    FontWeight weight = FontWeight::Regular;
    bool tabularDigits = false;
    friend bool operator==(const Font&, const Font&) = default;
  };
  struct Plan {
    std::vector<Font> fonts;
    // The scales text is drawn at: glyphs are kept for each apart.
    std::vector<double> scales{1, 2};
    // Steps after the fonts' (`DrawingWarmUp::steps`), run as theirs are.
    std::vector<std::function<void()>> drawings{};
  };

  // Starts warming once a process; later calls, and a call after the font
  // map was first used, do nothing.
  static void begin(Plan plan);
  // Ends the warm-up before the calling thread uses the font map: waits for
  // the step under way, if any. Cheap once taken over.
  static void takeOver();
  // After the take-over, loads one more font of the plan on the calling
  // thread (a few milliseconds); false when it did nothing: the thread still
  // warms, or nothing is left.
  static bool warmOneMore();
  // Every step of the plan is done, or none was planned.
  static bool planDone();
  // Waits until the thread warmed the whole plan or was taken over. For
  // measuring what the first frame costs after a person's pause.
  static void waitForThread();
  // How many of the plan's steps are done.
  static int stepsDone();
};

}  // namespace tavilune::ui
