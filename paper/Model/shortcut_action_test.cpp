// The shortcut actions' raw values, titles and sentences, and the recorder's
// fixed notices.
#include "paper/Model/shortcut_action.h"

#include <gtest/gtest.h>

#include "paper/Model/recorder_notice.h"

namespace tavilune::paper {
namespace shortcut_action_test {
namespace {

TEST(ShortcutActionTest, EachActionInItsFixedOrderHasItsRawValueTitleAndSentence) {
  struct Case {
    ShortcutAction action;
    std::string_view raw;
    std::string_view title;
    std::string_view sentence;
  };
  // Written out by hand, not taken from the class, so that a changed text or a changed order shows
  // up as a failure. The rows stand in the order allCases must have.
  const Case cases[] = {
      {ShortcutAction::toggleFlow, "toggleFlow", "Turn Flow on or off",
       "Once it is on, each copy joins the Flow."},
      {ShortcutAction::showFlow, "showFlow", "Show the Flow",
       "Opens it where the bar is, or under the key in the menu bar."},
      {ShortcutAction::yes, "yes", "Yes",
       "Says yes to the proposal in the bar.\nIt is Tavilune’s key only while a proposal shows."},
      {ShortcutAction::next, "next", "Next", "Copies the next item. The Mac’s ⌘V then pastes it."},
      {ShortcutAction::pasteWhatFits, "pasteWhatFits", "Paste What Fits",
       "Pastes the item that fits the field you are in."},
      {ShortcutAction::destinationMode, "destinationMode", "Destination Mode",
       "Pick the fields of the window in front, then fill them."},
      {ShortcutAction::capture, "capture", "Capture with a rectangle",
       "Draw a rectangle: each value inside becomes an item."},
      {ShortcutAction::fillForward, "fillForward", "Fill Forward",
       "Choose a direction: the items that wait fill the fields that follow."},
      {ShortcutAction::pasteAllAs, "pasteAllAs", "Paste All As",
       "Choose a shape: every item that waits is pasted at once."},
  };
  // Ends the test on a mismatch, because the loop indexes allCases by the length of this table. A
  // tenth action without a row here is caught at this line.
  ASSERT_EQ(std::size(cases), ShortcutAction::allCases.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.raw);
    // Checks the position and not just the presence: swapping two entries of allCases fails here
    // even if all their texts are right.
    EXPECT_EQ(ShortcutAction::allCases[i], c.action);
    EXPECT_EQ(c.action.rawValue(), c.raw);
    EXPECT_EQ(c.action.title(), c.title);
    EXPECT_EQ(c.action.sentence(), c.sentence);
    // Leads back from the text to the action, so two actions sharing one raw value could not both
    // pass.
    EXPECT_EQ(ShortcutAction::fromRawValue(c.raw), c.action);
  }
  // Near misses that show the match is exact: other capitals, no text at all, a trailing space,
  // and "paste", with which both pasteWhatFits and pasteAllAs begin. Nothing is trimmed, folded to
  // one case or completed.
  for (std::string_view stranger : {"ToggleFlow", "YES", "", "toggleFlow ", "paste"}) {
    SCOPED_TRACE(stranger);
    EXPECT_EQ(ShortcutAction::fromRawValue(stranger), std::nullopt);
  }
}

TEST(RecorderNoticeTest, TheFixedNoticesHaveTheirKindAndLines) {
  const RecorderNotice commandV = RecorderNotice::commandV();
  EXPECT_EQ(commandV.kind, RecorderNotice::Kind::refused);
  EXPECT_EQ(commandV.line1, "⌘V was not set.");
  EXPECT_EQ(commandV.line2,
            "It needs no setting: it is Tavilune’s while items wait, and the Mac’s the rest of "
            "the time.");
  // The expected value stands in its own parentheses because the macro would otherwise split it at
  // the commas between its braces.
  EXPECT_EQ(
      RecorderNotice::note("It was the key for Back."),
      (RecorderNotice{
          .kind = RecorderNotice::Kind::note, .line1 = "It was the key for Back.", .line2 = ""}));
  // The text is the same and only the kind differs, so equality has to look at the kind, or a
  // warning would pass for a note.
  EXPECT_NE(RecorderNotice::note("a"), (RecorderNotice{RecorderNotice::Kind::warning, "a", ""}));
}

}  // namespace
}  // namespace shortcut_action_test
}  // namespace tavilune::paper
