// Loads the process's fonts before the first text is measured or drawn:
// fontconfig's caches, each font the views use with its shaping, ICU's break
// rules and, for the fonts the first frames draw, cairo's glyphs at each
// drawing scale, on a thread of its own, so the first bar, pile or settings
// window costs what a later one does.
//
// Pango's font map serves one thread at a time: the first measuring or
// drawing takes it over from the warm-up (`takeOver`), waiting at most for
// the one step under way, and the warm-up waits until the map is handed back
// (`handBack`) between two uses, to go on where it stood. A font's first
// load is milliseconds that cannot be cut smaller, so none is loaded in a
// turn of the thread that takes the map over. The plan's drawings run on
// the thread only until a first take-over, and are left to the frames'
// thread after it (`warmOneMore`).
#pragma once

#include <cstddef>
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
    // Its glyphs drawn ahead at each scale, where they stay for the
    // process's life; else it is loaded and shaped only.
    bool drawn = true;
    friend bool operator==(const Font&, const Font&) = default;
  };
  struct Plan {
    std::vector<Font> fonts;
    // How many of `fonts`, from the first, the process's first texts use:
    // they are loaded before any glyph is drawn ahead (`leadLoaded`).
    std::size_t leadingFonts = 0;
    // The scales text is drawn at: glyphs are kept for each apart.
    std::vector<double> scales{1, 2};
    // Steps after the fonts' (`DrawingWarmUp::steps`), run as theirs are.
    std::vector<std::function<void()>> drawings{};
  };

  // Starts warming once a process; later calls, and a call after the font
  // map was first used, do nothing.
  static void begin(Plan plan);
  // Pauses the warm-up before the calling thread uses the font map: waits
  // for the step under way, if any. Cheap once taken over. Every use of the
  // map by another thread than the warm-up's comes after it, the making and
  // letting go of contexts and layouts too.
  static void takeOver();
  // The same without waiting: true once the calling thread may use the map;
  // while a step is under way, false, and the thread pauses after that step
  // so that a later call finds the map free. A thread that asked and then
  // takes the map over by `takeOver` withdraws its asking.
  static bool tryTakeOver();
  // From the thread that took the map over, holding nothing of it in use:
  // the warm-up goes on where it stood. Answers whether it goes on: not
  // once it has ended, nor from another thread, nor once two threads have
  // used the map (the other may be using it now), when it stays paused.
  static bool handBack();
  // Once the thread has ended, runs one more step of the plan on the
  // calling thread: the drawings it leaves once the map was taken over (a
  // millisecond or two each). False when it did nothing.
  static bool warmOneMore();
  // Fontconfig and the plan's leading fonts are loaded, so a text in them
  // finds its font ready; or no warm-up began, so nothing will load them
  // ahead. Without a lock, so a thread may look often.
  static bool leadLoaded();
  // Every step of the plan is done, or none was planned.
  static bool planDone();
  // The warm-up has ended: its plan is done, or none was begun.
  static bool ended();
  // Hands the map back and waits until the thread warmed the whole plan. For
  // measuring what the first frame costs after a person's pause.
  static void waitForThread();
  // How many of the plan's steps are done.
  static int stepsDone();
};

}  // namespace tavilune::ui
