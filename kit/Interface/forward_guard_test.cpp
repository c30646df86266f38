// The guard a run checks before each step: the stillness tolerance, when a
// run may begin, why it stops, the spreadsheet's one paste and a Tab's move.
#include "kit/Interface/forward_guard.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavilune::kit {
namespace forward_guard_test {
namespace {

constexpr ui::Rect window{100, 100, 600, 400};
constexpr ui::Rect field{120, 140, 200, 24};

// The values follow the order of ForwardSpot's fields: process, window, isText, isSecure, frame.
// secure differs from text in isSecure alone, so a stop it causes can be put down to that flag.
ForwardSpot text(int32_t pid = 7) { return {pid, window, true, false, field}; }
ForwardSpot secure(int32_t pid = 7) { return {pid, window, true, true, field}; }

TEST(ForwardGuard, StillnessIsOnePointInclusive) {
  EXPECT_TRUE(ForwardGuard::same(window, {101, 101, 600, 400}));
  EXPECT_TRUE(ForwardGuard::same(window, {99, 99, 601, 399}));
  EXPECT_FALSE(ForwardGuard::same(window, {100, 100, 601.01, 400}));
  EXPECT_FALSE(ForwardGuard::same(window, {101.01, 100, 600, 400}));
  EXPECT_FALSE(
      ForwardGuard::same(window, {std::numeric_limits<double>::quiet_NaN(), 100, 600, 400}));
}

TEST(ForwardGuard, Start) {
  ForwardSpot noFrame = text();
  noFrame.frame.reset();
  // Lacks a window and is secure at once, which shows that the password check comes before the
  // check for missing parts.
  ForwardSpot secureNoWindow = secure();
  secureNoWindow.window.reset();
  ForwardSpot button = text();
  button.isText = false;
  struct Case {
    std::optional<ForwardSpot> spot;
    std::optional<ForwardStop> stop;
  };
  const Case cases[] = {
      {std::nullopt, ForwardStop::notAField}, {secureNoWindow, ForwardStop::secureField},
      {noFrame, ForwardStop::notAField},      {button, ForwardStop::notAField},
      {text(), std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The cases have no names, so a failure prints the case's index, counted from 0.
    EXPECT_EQ(ForwardGuard::start(cases[i].spot), cases[i].stop) << i;
  }
}

TEST(ForwardGuard, ReasonBeforeEachStep) {
  // Wrong in three ways: another process, a moved window and a password field. The expected
  // frontChanged shows that the process is asked about first.
  ForwardSpot elsewhereMoved = secure(8);
  elsewhereMoved.window = ui::Rect{300, 300, 600, 400};
  // Two points to the right is past the tolerance, and the field is secure as well; the window is
  // expected to win.
  ForwardSpot movedSecure = secure();
  movedSecure.window = ui::Rect{102, 100, 600, 400};
  ForwardSpot noWindow = text();
  noWindow.window.reset();
  ForwardSpot button = text();
  button.isText = false;
  ForwardSpot noFrame = text();
  noFrame.frame.reset();
  ForwardSpot nudged = text();
  // x, y and height are each off by exactly 1, the most that still lets the run go on.
  nudged.window = ui::Rect{101, 99, 600, 401};
  struct Case {
    std::optional<ForwardSpot> now;
    ForwardSpot start;
    std::optional<ForwardStop> stop;
  };
  // The first rows after the missing spot fix the order of the checks, and the later ones break
  // one rule each. noWindow stands once on each side because a window unknown at the start stops
  // the run too.
  const Case cases[] = {
      {std::nullopt, text(), ForwardStop::notAField},
      {elsewhereMoved, text(), ForwardStop::frontChanged},
      {movedSecure, text(), ForwardStop::windowChanged},
      {noWindow, text(), ForwardStop::windowChanged},
      {text(), noWindow, ForwardStop::windowChanged},
      {secure(), text(), ForwardStop::secureField},
      {button, text(), ForwardStop::notAField},
      {noFrame, text(), ForwardStop::notAField},
      {nudged, text(), std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ForwardGuard::reason(cases[i].now, cases[i].start), cases[i].stop) << i;
  }
}

// A password field stops the spreadsheet's one paste even when no start
// spot was taken to compare with.
TEST(ForwardGuard, SheetNeverPastesIntoAPasswordField) {
  // The focus in the sheet need not be a text field. The cases that go on with this spot would
  // fail if sheet took over the isText check from reason.
  ForwardSpot cell = text();
  cell.isText = false;
  ForwardSpot noWindow = cell;
  noWindow.window.reset();
  ForwardSpot moved = cell;
  moved.window = ui::Rect{100, 100, 601.01, 400};
  struct Case {
    std::optional<ForwardSpot> now;
    std::optional<ForwardSpot> start;
    std::optional<ForwardStop> stop;
  };
  // With no start spot the paste goes ahead unless the field is secure, even when the focus is
  // unknown now. A window missing on one side is not held against the run, while one that is 1.01
  // wider is.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {secure(), std::nullopt, ForwardStop::secureField},
      {cell, std::nullopt, std::nullopt},
      {std::nullopt, cell, ForwardStop::windowChanged},
      {text(8), cell, ForwardStop::frontChanged},
      {moved, cell, ForwardStop::windowChanged},
      {noWindow, cell, std::nullopt},
      {cell, noWindow, std::nullopt},
      {secure(), cell, ForwardStop::secureField},
      {cell, cell, std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ForwardGuard::sheet(cases[i].now, cases[i].start), cases[i].stop) << i;
  }
}

// A missing frame on either side counts as no move. Another process counts as a move though the
// frame is the same, and within one process the field must shift by more than 1.
TEST(ForwardGuard, MovedAfterATab) {
  ForwardSpot noFrame = text();
  noFrame.frame.reset();
  ForwardSpot next = text();
  next.frame = ui::Rect{120, 180, 200, 24};
  ForwardSpot within = text();
  within.frame = ui::Rect{121, 141, 200, 24};
  ForwardSpot nextBy101 = text();
  nextBy101.frame = ui::Rect{121.01, 140, 200, 24};
  EXPECT_FALSE(ForwardGuard::moved(text(), std::nullopt));
  EXPECT_FALSE(ForwardGuard::moved(text(), noFrame));
  EXPECT_FALSE(ForwardGuard::moved(noFrame, next));
  EXPECT_TRUE(ForwardGuard::moved(text(), text(8)));
  EXPECT_FALSE(ForwardGuard::moved(text(), within));
  EXPECT_TRUE(ForwardGuard::moved(text(), next));
  EXPECT_TRUE(ForwardGuard::moved(text(), nextBy101));
}

TEST(ForwardStop, RawValuesReadBackExactly) {
  // Walks the whole list, so a stop added to it is checked for its way to text and back without a
  // new line here.
  for (const auto stop : allForwardStops) {
    EXPECT_EQ(forwardStopFromRaw(rawValue(stop)), stop);
  }
  EXPECT_EQ(rawValue(ForwardStop::tabDidNotMove), "tabDidNotMove");
  // Reading back is exact: a different case or a trailing space gives none and not the nearest
  // stop.
  for (const auto raw : {"Person", "frontchanged", "", "keyheld", "flowChanged "}) {
    EXPECT_EQ(forwardStopFromRaw(raw), std::nullopt) << raw;
  }
}

}  // namespace
}  // namespace forward_guard_test
}  // namespace tavilune::kit
