// Every situation's bar content with its runs and button, the tally lines in
// their order, fitting the reason to the widest bar, and the refusals.
#include "kit/Capture/capture_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Capture/capture_refusal.h"
#include "kit/Capture/capture_say.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/fake_text_measurer.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace capture_words_test {
namespace {

using ChordRun = NotifContent::Run;
using Runs = std::vector<ChordRun>;
using Sign = NotifContent::Sign;

// Default bar sizes, shared by the tests; the one test that needs another widest bar changes its
// own copy.
const PileMetrics kMetrics{};
// Texts measure so narrow with this one that the full reason is expected on the default bar.
const ui::FakeTextMeasurer kRoomy(0.01);
// Texts measure so wide with this one that the shortest reason is expected, even where it does not
// fit either.
const ui::FakeTextMeasurer kCramped(5);

// One run with its second field left at its default. Reasons that mention Escape build their runs
// by hand, since the "esc" run sets that field to true.
Runs plain(std::string text) { return {ChordRun{std::move(text)}}; }

// Builds the bar content of each situation once with the roomy measurer, so wording, sign and
// button are tested apart from narrowing. Fields that a capture does not use are checked too, so
// that one set by mistake fails here.
TEST(CaptureWordsTest, EverySituationHasItsSignLinesAndButton) {
  struct Case {
    const char* name;
    CaptureSay say;
    Sign sign;
    std::string primary;
    Runs reason;
    std::optional<std::string> button;
  };
  // The singular wording, for a drag over one value; the row with three values expects "keep them"
  // and, with esc false, a reason without the Escape runs.
  const Runs escAfter = {ChordRun{"Release to keep it. "}, ChordRun{"esc", true}, ChordRun{" cancels."}};
  // The rows cover every alternative of CaptureSay::Case, but nothing ties the two together, so a
  // new alternative needs its row added by hand. Dragging over nothing keeps the headline of Pick
  // and leaves Escape out of the reason although esc is true. Captured is the one situation with
  // the done sign and an Undo button.
  const Case cases[] = {
      {"pick with esc", {CaptureSay::Pick{true}}, Sign::capture, "Drag over the values to capture",
       {ChordRun{"Or click one. "}, ChordRun{"esc", true}, ChordRun{" cancels."}}, "Capture Every Value"},
      {"pick without esc", {CaptureSay::Pick{false}}, Sign::capture, "Drag over the values to capture",
       plain("Or click one. Capture\u2026 again cancels."), "Capture Every Value"},
      {"dragging nothing", {CaptureSay::Dragging{0, true}}, Sign::capture, "Drag over the values to capture",
       plain("No text under the rectangle yet."), std::nullopt},
      {"dragging one with esc", {CaptureSay::Dragging{1, true}}, Sign::capture, "1 value", escAfter, std::nullopt},
      {"dragging three", {CaptureSay::Dragging{3, false}}, Sign::capture, "3 values",
       plain("Release to keep them."), std::nullopt},
      {"macOS asks", {CaptureSay::MacOSAsks{"Screen Recording"}}, Sign::capture, "macOS is asking",
       plain("Turn on Tavilune under Screen Recording, then capture again."), std::nullopt},
      {"captured one table", {CaptureSay::Captured{{.kept = 1, .tables = 1}}}, Sign::done, "1 table captured",
       plain("It waits in the Flow."), "Undo"},
      {"captured two, one a table", {CaptureSay::Captured{{.kept = 2, .tables = 1}}}, Sign::done,
       "2 values captured", plain("They wait in the Flow, in the order they are read."), "Undo"},
      {"undone one", {CaptureSay::Undone{1}}, Sign::capture, "Capture undone", plain("1 value left the Flow."),
       std::nullopt},
      {"undone none", {CaptureSay::Undone{0}}, Sign::capture, "Capture undone", plain("0 values left the Flow."),
       std::nullopt},
      {"reading", {CaptureSay::Reading{}}, Sign::capture, "Tavilune is reading this window",
       plain("Only its text, and only while this sign shows."), std::nullopt},
      {"reading the picture", {CaptureSay::ReadingPicture{}}, Sign::capture, "Reading the picture",
       plain("On this Mac. The picture is not kept."), std::nullopt},
      {"needs Screen Recording", {CaptureSay::NeedsScreenRecording{}}, Sign::capture, "This is a picture",
       plain("Reading it on this Mac needs Screen Recording. Nothing is saved or sent."), "Let macOS Ask"},
      {"Screen Recording off", {CaptureSay::ScreenRecordingOff{}}, Sign::capture, "Screen Recording is off",
       plain("This is a picture. Text in apps still captures."), "Check Permissions\u2026"},
  };
  for (const Case& c : cases) {
    // Names the row in the failure message, as the same expectations run for all of them.
    SCOPED_TRACE(c.name);
    const NotifContent content = NotifContent::capture(c.say, kMetrics, kRoomy);
    EXPECT_EQ(content.sign, c.sign);
    EXPECT_EQ(content.primary, c.primary);
    EXPECT_EQ(content.reason, c.reason);
    EXPECT_EQ(content.button, c.button);
    EXPECT_FALSE(content.key);
    EXPECT_FALSE(content.kind);
    EXPECT_FALSE(content.cut);
    // Expected empty even for the situations that have shorter wordings: capture() has already
    // chosen the reason for the given width, so no alternatives are passed on.
    EXPECT_TRUE(content.reasonIfTooWide.empty());
    EXPECT_TRUE(content.reasonIfStillTooWide.empty());
    // One expectation for five fields: a failure tells that one of them is set, not which.
    EXPECT_FALSE(content.count || content.progress || content.tag || content.name || content.buttonKey);
    EXPECT_FALSE(content.buttonIsLink || content.buttonTakesTheYesKey);
  }
}

// Checks the order of precedence in tallyLine by giving a tally several conditions at once, and
// the primary line beside it, which ignores what was left out.
TEST(CaptureWordsTest, TheTallyLineIsTheFirstThatApplies) {
  struct Case {
    const char* name;
    CaptureTally tally;
    std::string primary;
    std::string line;
  };
  // The first two rows each set two neighbouring conditions, so swapping those checks in tallyLine
  // would fail. With kept 2, notKept 3 and secure 1 the line is "3 more did not fit: the Flow is
  // full.", and the password goes unmentioned. The last row has two tables among five copies and
  // still counts values.
  const Case cases[] = {
      {"the Flow full before a password", {.kept = 2, .notKept = 3, .secure = 1}, "2 values captured",
       "3 more did not fit: the Flow is full."},
      {"a password before the picture", {.kept = 1, .secure = 1, .fromPicture = true}, "1 value captured",
       "A password field was left out: Tavilune never reads one."},
      {"the picture", {.kept = 4, .fromPicture = true}, "4 values captured",
       "Read on this Mac. The picture was not kept."},
      {"one", {.kept = 1}, "1 value captured", "It waits in the Flow."},
      {"several", {.kept = 5, .tables = 2}, "5 values captured", "They wait in the Flow, in the order they are read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CaptureWords::captured(c.tally), c.primary);
    EXPECT_EQ(CaptureWords::tallyLine(c.tally), c.line);
  }
  // Zero takes the plural, which the bar shows when an undo removed nothing: "0 values left the
  // Flow."
  EXPECT_EQ(CaptureWords::values(0), "0 values");
  EXPECT_EQ(CaptureWords::values(1), "1 value");
  EXPECT_EQ(CaptureWords::values(12), "12 values");
}

// A bar too narrow for the full reason takes the next; one too narrow for
// every reason keeps the last. Only the password line narrows a result.
TEST(CaptureWordsTest, TheReasonNarrowsToTheFirstThatFitsTheWidestBar) {
  // The same situation with its expected reason at both extremes of width; the middle wording has
  // its own test below.
  struct Case {
    const char* name;
    CaptureSay say;
    Runs roomy;
    Runs cramped;
  };
  // With notKept 3 and secure 1 the line about the full Flow is chosen first and has no shorter
  // form, so the short password line must not appear even on the cramped bar. The shortest wording
  // for the macOS prompt replaces the pane's name with "there", since that name can be of any
  // length.
  const Case cases[] = {
      {"macOS asks", {CaptureSay::MacOSAsks{"Privacy & Security > Screen & System Audio Recording"}},
       plain("Turn on Tavilune under Privacy & Security > Screen & System Audio Recording, then capture again."),
       plain("Turn on Tavilune there, then capture again.")},
      {"needs Screen Recording", {CaptureSay::NeedsScreenRecording{}},
       plain("Reading it on this Mac needs Screen Recording. Nothing is saved or sent."),
       plain("Tavilune needs Screen Recording to read it.")},
      {"Screen Recording off", {CaptureSay::ScreenRecordingOff{}},
       plain("This is a picture. Text in apps still captures."), plain("Text in apps still captures.")},
      {"password line", {CaptureSay::Captured{{.kept = 1, .secure = 1}}},
       plain("A password field was left out: Tavilune never reads one."), plain("A password field was left out.")},
      {"the Flow full never narrows", {CaptureSay::Captured{{.kept = 1, .notKept = 3, .secure = 1}}},
       plain("3 more did not fit: the Flow is full."), plain("3 more did not fit: the Flow is full.")},
      {"pick never narrows", {CaptureSay::Pick{true}},
       {ChordRun{"Or click one. "}, ChordRun{"esc", true}, ChordRun{" cancels."}},
       {ChordRun{"Or click one. "}, ChordRun{"esc", true}, ChordRun{" cancels."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NotifContent::capture(c.say, kMetrics, kRoomy).reason, c.roomy);
    // Only the measurer differs from the call above, so a different reason can come from nothing
    // but the measured width.
    EXPECT_EQ(NotifContent::capture(c.say, kMetrics, kCramped).reason, c.cramped);
  }
}

// The middle variant: a bar just too narrow for the full sentence and wide
// enough for the second.
TEST(CaptureWordsTest, AMiddleWidthTakesTheSecondReason) {
  // A scale between the two shared measurers; the widest bar is then set to match it, rather than
  // relying on the default width.
  const ui::FakeTextMeasurer measurer(0.5);
  const CaptureSay say{CaptureSay::MacOSAsks{"Screen Recording"}};
  // Starts from real content so that the sign, the headline and the other parts count towards the
  // width just as they do in capture(); only the reason is replaced below.
  NotifContent second = NotifContent::capture(say, kMetrics, kRoomy);
  second.reason = plain("Turn on Tavilune in System Settings, then capture again.");
  PileMetrics metrics;
  // The widest bar becomes exactly the natural width of the second wording. That wording must
  // therefore be accepted when it fits with nothing to spare, while the full sentence is four
  // characters longer, "under Screen Recording" against "in System Settings", and must be turned
  // down.
  metrics.notif.widthMax = NotifLayout::fit(second, kMetrics, std::nullopt, measurer).natural;
  EXPECT_EQ(NotifContent::capture(say, metrics, measurer).reason, second.reason);
}

// With the real font the full explanation stays on the default bar, and a
// long pane name narrows the system's prompt line.
TEST(CaptureWordsTest, WithPangoTheDefaultBarFitsTheExplanation) {
  // Measures with real text shaping instead of a fixed scale, so this test also guards the default
  // bar sizes: a smaller widest bar could shorten the password line and fail here.
  const ui::PangoTextMeasurer pango;
  EXPECT_EQ(NotifContent::capture({CaptureSay::Captured{{.kept = 1, .secure = 1}}}, kMetrics, pango).reason,
            plain("A password field was left out: Tavilune never reads one."));
  const NotifContent asks = NotifContent::capture(
      {CaptureSay::MacOSAsks{"Privacy & Security, Screen & System Audio Recording, under its list"}}, kMetrics,
      pango);
  // Looks for words that only the middle wording has: the full one would name the pane, which does
  // not contain them, and the shortest says "there".
  EXPECT_NE(asks.reason.front().text.find("System Settings"), std::string::npos);
}

// Checks each refusal in three ways: its place in the names table, its name in both directions,
// and its whole notice.
TEST(CaptureWordsTest, EveryRefusalHasItsNoticeAndName) {
  struct Case {
    CaptureRefusal refusal;
    const char* name;
    const char* title;
    const char* message;
    // Empty for a refusal without a shorter wording; three rows have one.
    std::optional<std::string> shorter;
  };
  const char* didNotStart = "Capture did not start";
  const char* nothing = "Nothing was captured";
  // The rows must stand in the order of captureRefusalNames, because the loop compares the two
  // position by position.
  const Case cases[] = {
      {CaptureRefusal::flowOff, "flowOff", didNotStart, "Flow is off. Turn it on, then capture.", {}},
      {CaptureRefusal::noWindow, "noWindow", didNotStart,
       "Bring the window to capture from in front, then start again.", {}},
      {CaptureRefusal::needsAccessibility, "needsAccessibility", didNotStart,
       "Tavilune needs Accessibility access to read a window\u2019s text.", {}},
      {CaptureRefusal::nothingReadable, "nothingReadable", nothing, "No text could be read under the rectangle.", {}},
      {CaptureRefusal::nothingInWindow, "nothingInWindow", nothing,
       "This window\u2019s text cannot be read. Drag a rectangle over it instead.",
       "This window\u2019s text cannot be read."},
      {CaptureRefusal::passwordField, "passwordField", nothing, "That is a password field. Tavilune never reads one.",
       {}},
      {CaptureRefusal::passwordBeingTyped, "passwordBeingTyped", nothing,
       "A password is being typed there. Tavilune takes no picture meanwhile.", "A password is being typed there."},
      {CaptureRefusal::windowGone, "windowGone", nothing, "The window is no longer in front.", {}},
      {CaptureRefusal::pictureNeedsNewerMac, "pictureNeedsNewerMac", nothing,
       "Reading a picture needs macOS 14 or later. Text in apps still captures.",
       "Reading a picture needs macOS 14 or later."},
      {CaptureRefusal::pictureFailed, "pictureFailed", nothing, "macOS gave no picture of the rectangle. Try again.",
       {}},
      {CaptureRefusal::flowFull, "flowFull", nothing, "The Flow is full.", {}},
  };
  // Stops the test when a refusal was added to the names table without a row here. It must be an
  // ASSERT: the loop below indexes the table once per row, and with more rows than names it would
  // run past the end.
  ASSERT_EQ(std::size(cases), captureRefusalNames.values().size());
  std::size_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(captureRefusalNames.values()[at++], c.refusal);
    EXPECT_EQ(captureRefusalNames.name(c.refusal), c.name);
    // The reverse lookup matters because the names travel through the journal: a name written
    // there must lead back to the same refusal.
    EXPECT_EQ(captureRefusalNames.value(c.name), c.refusal);
    // Compares the shorter wording as well, so a refusal that gains or loses one fails here.
    EXPECT_EQ(notice(c.refusal), (NotifNotice{c.title, c.message, c.shorter}));
  }
  // An unknown name gives no value rather than some default, and case counts: "windowGone" exists,
  // "windowgone" does not.
  EXPECT_FALSE(captureRefusalNames.value("windowgone"));
  // Screen Recording being off is a situation of CaptureSay with its own button, not a refusal, so
  // its name must not be found.
  EXPECT_FALSE(captureRefusalNames.value("screenRecordingOff"));
}

}  // namespace
}  // namespace capture_words_test
}  // namespace tavilune::kit
