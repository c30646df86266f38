// Which actions the Shortcuts pane lists, in which order, for each tier and
// set of facts.
#include "paper/Model/shortcuts_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavilune::paper {
namespace shortcuts_state_test {
namespace {

using A = ShortcutAction;
using Rows = std::vector<ShortcutAction>;

// Gives all six facts one value; a case then changes the single fact it is about.
ShortcutsFacts allFacts(bool on) {
  return ShortcutsFacts{.pasteWhatFits = on,
                        .capture = on,
                        .destinationMode = on,
                        .fillForward = on,
                        .pasteAllAs = on,
                        .yesAnswers = on};
}

// Each row of the table names the whole list expected, so a wrong order fails as surely as a
// missing or extra action.
TEST(ShortcutsStateTest, RowsFollowWhoseCommandVItIsAndTheFacts) {
  struct Case {
    const char* name;
    bool commandVIsTavilunes;
    ShortcutsFacts facts;
    Rows rows;
  };
  ShortcutsFacts noYes = allFacts(true);
  noYes.yesAnswers = false;
  ShortcutsFacts noDestination = allFacts(true);
  noDestination.destinationMode = false;
  // Starts from no features and turns one on, the reverse of the two above, which start from all
  // of them and turn one off.
  ShortcutsFacts onlyCapture = allFacts(false);
  onlyCapture.capture = true;
  const Case cases[] = {
      {"command-V ours, every feature",
       true,
       allFacts(true),
       {A::toggleFlow, A::showFlow, A::yes, A::destinationMode, A::capture, A::fillForward,
        A::pasteWhatFits, A::pasteAllAs}},
      {"command-V the Mac's: Next instead of Destination Mode",
       false,
       allFacts(true),
       {A::toggleFlow, A::showFlow, A::yes, A::next, A::capture, A::fillForward, A::pasteWhatFits,
        A::pasteAllAs}},
      {"no Yes key",
       true,
       noYes,
       {A::toggleFlow, A::showFlow, A::destinationMode, A::capture, A::fillForward,
        A::pasteWhatFits, A::pasteAllAs}},
      {"no Destination Mode in the build",
       true,
       noDestination,
       {A::toggleFlow, A::showFlow, A::yes, A::capture, A::fillForward, A::pasteWhatFits,
        A::pasteAllAs}},
      {"no features, command-V ours", true, allFacts(false), {A::toggleFlow, A::showFlow}},
      {"no features, command-V the Mac's",
       false,
       allFacts(false),
       {A::toggleFlow, A::showFlow, A::next}},
      {"one feature", false, onlyCapture, {A::toggleFlow, A::showFlow, A::next, A::capture}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so nothing carries over from the one before; only the two fields
    // that lists() reads are set.
    ShortcutsState state;
    state.commandVIsTavilunes = c.commandVIsTavilunes;
    state.facts = c.facts;
    EXPECT_EQ(state.rows(), c.rows);
    // Asks about the actions left out as well as those listed, and a failure then names the action
    // at fault.
    for (A action : A::allCases) {
      const bool listed = std::find(c.rows.begin(), c.rows.end(), action) != c.rows.end();
      EXPECT_EQ(state.lists(action), listed) << action.rawValue();
    }
  }
}

TEST(ShortcutsStateTest, NoTierAndFactsListNextWithDestinationModeOrMoreThanTheMostRows) {
  // Seven bits, one for whose ⌘V it is and six for the facts, make 128 states, and each is tried
  // once. For example 9 is 1 + 8: ⌘V is Tavilune's and Destination Mode exists, so the rows are
  // toggleFlow, showFlow and destinationMode.
  for (int bits = 0; bits < (1 << 7); ++bits) {
    ShortcutsState state;
    state.commandVIsTavilunes = bits & 1;
    state.facts = ShortcutsFacts{.pasteWhatFits = (bits & 2) != 0,
                                 .capture = (bits & 4) != 0,
                                 .destinationMode = (bits & 8) != 0,
                                 .fillForward = (bits & 16) != 0,
                                 .pasteAllAs = (bits & 32) != 0,
                                 .yesAnswers = (bits & 64) != 0};
    // The number alone is enough to rebuild the state that failed.
    SCOPED_TRACE(bits);
    // The limit is reached, not just kept: 127 lists all nine actions but Next, and 126 all nine
    // but Destination Mode, which makes eight each time.
    EXPECT_LE(state.rows().size(), ShortcutsState::mostRows);
    EXPECT_FALSE(state.lists(A::next) && state.lists(A::destinationMode));
    EXPECT_TRUE(state.facts.has(A::yes)) << "the Yes key exists whether or not it answers";
  }
}

TEST(ShortcutsStateTest, HasIsTheFeatureFactForTheFiveFeatureActions) {
  for (bool on : {true, false}) {
    const ShortcutsFacts facts = allFacts(on);
    // These four stay true even when all six facts are false, yesAnswers included: has() tells
    // whether the action exists, not whether its row is listed.
    for (A action : {A::toggleFlow, A::showFlow, A::yes, A::next}) {
      EXPECT_TRUE(facts.has(action)) << action.rawValue();
    }
    for (A action :
         {A::pasteWhatFits, A::destinationMode, A::capture, A::fillForward, A::pasteAllAs}) {
      // Only all on and all off are tried here, so this shows that each action follows the facts,
      // not which fact it follows.
      EXPECT_EQ(facts.has(action), on) << action.rawValue();
    }
  }
}

TEST(ShortcutsStateTest, TheDefaultStateHoldsTheTwoDefaultChordsAndNothingElse) {
  const ShortcutsState state;
  EXPECT_EQ(state.chords, (std::map<ShortcutAction, Chord>{{A::toggleFlow, Chord::toggleFlow},
                                                           {A::yes, Chord::yes}}));
  EXPECT_TRUE(state.notices.empty());
  EXPECT_EQ(state.recording, std::nullopt);
  EXPECT_TRUE(state.commandVIsTavilunes);
  EXPECT_FALSE(state.nextPastes);
  // The facts default to true, so a state whose facts were never set offers every feature.
  EXPECT_EQ(state.facts, allFacts(true));
  // rows() can list only what stands in the display order, so that array needs as many places as
  // there are actions.
  EXPECT_EQ(ShortcutsState::order.size(), A::allCases.size());
}

}  // namespace
}  // namespace shortcuts_state_test
}  // namespace tavilune::paper
