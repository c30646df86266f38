/*
 * Checks the pane's three static functions against tables of states, with no window or layout. The
 * states are built through state() and allFacts(), so a row of a table names only what matters to
 * it. Chords and notices keep their defaults throughout.
 */
#include "paper/Settings/shortcuts_pane.h"

#include <gtest/gtest.h>

namespace tavilune::paper {
namespace shortcuts_pane_test {
namespace {

using A = ShortcutAction;
using Group = ShortcutsPane::Group;

const std::string kBegins = "These keys work in every app and need no permission.";

// Sets the six facts alike, so a test can start from all on and turn one off, as noYes does.
ShortcutsFacts allFacts(bool on) {
  return {.pasteWhatFits = on, .capture = on, .destinationMode = on, .fillForward = on, .pasteAllAs = on,
          .yesAnswers = on};
}

ShortcutsState state(bool commandVIsTavilunes, bool nextPastes, ShortcutsFacts facts = {}) {
  ShortcutsState s;
  s.commandVIsTavilunes = commandVIsTavilunes;
  s.nextPastes = nextPastes;
  s.facts = facts;
  return s;
}

TEST(ShortcutsPane, TheIntroductionSaysWhoseCommandVItIs) {
  // The first two cases differ only in nextPastes and expect the same text: it counts only when ⌘V
  // is the Mac's.
  const struct {
    bool ours, nextPastes;
    std::string ends;
  } cases[] = {
      {true, false, " ⌘V has no row here: it is Tavilune’s while items wait, and the Mac’s the rest of the time."},
      {true, true, " ⌘V has no row here: it is Tavilune’s while items wait, and the Mac’s the rest of the time."},
      {false, true, " ⌘V is the Mac’s at all times on this Mac: Tavilune is not allowed to see it, so Next pastes your items."},
      {false, false,
       " ⌘V is the Mac’s at all times on this Mac: Tavilune is not allowed to answer it, so Next hands your items "
       "over."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortcutsPane::intro(state(c.ours, c.nextPastes)), kBegins + c.ends)
        << "ours=" << c.ours << " nextPastes=" << c.nextPastes;
}

TEST(ShortcutsPane, TheGroupsKeepTheirListedActionsInTheirOrder) {
  ShortcutsFacts noYes = allFacts(true);
  noYes.yesAnswers = false;
  const Group flow{"Flow", {A::toggleFlow, A::showFlow}};
  const Group proposals{"Proposals", {A::yes}};
  // Next and Destination Mode trade places: Next is listed when ⌘V is the Mac's, Destination Mode
  // when it is Tavilune's and its fact is on.
  const struct {
    const char* name;
    ShortcutsState state;
    std::vector<Group> groups;
  } cases[] = {
      {"⌘V ours", state(true, false, allFacts(true)),
       {flow, proposals,
        {"Modes", {A::destinationMode, A::capture, A::fillForward, A::pasteWhatFits, A::pasteAllAs}}}},
      {"⌘V the Mac's: Next, never Destination Mode", state(false, true, allFacts(true)),
       {flow, proposals, {"Pasting", {A::next}}, {"Modes", {A::capture, A::fillForward, A::pasteWhatFits, A::pasteAllAs}}}},
      {"no answers to proposals: no group left behind", state(true, false, noYes),
       {flow, {"Modes", {A::destinationMode, A::capture, A::fillForward, A::pasteWhatFits, A::pasteAllAs}}}},
      {"⌘V ours and no fact", state(true, false, allFacts(false)), {flow}},
  };
  for (const auto& c : cases) {
    const auto groups = ShortcutsPane::groups(c.state);
    EXPECT_EQ(groups, c.groups) << c.name;
    // Laid end to end, the groups must give the state's own rows() in the same order, so a listed
    // action missing from the pane's table, or placed differently there, fails here.
    std::vector<A> actions;
    for (const auto& g : groups) actions.insert(actions.end(), g.actions.begin(), g.actions.end());
    EXPECT_EQ(actions, c.state.rows()) << c.name;
    EXPECT_LE(actions.size(), ShortcutsState::mostRows) << c.name;
  }
}

TEST(ShortcutsPane, TheHelpLineOfARow) {
  // One state serves two cases: the row of Next shows the recording text, and that of toggleFlow
  // keeps its own.
  ShortcutsState recordingNext = state(false, true);
  recordingNext.recording = A::next;
  const struct {
    const char* name;
    ShortcutsState state;
    A action;
    std::string sentence;
  } cases[] = {
      {"recording", recordingNext, A::next, "Press the keys together. Esc leaves it as it was."},
      {"Next pastes", state(false, true), A::next, "Pastes the next item."},
      {"Next copies", state(false, false), A::next, "Copies the next item. The Mac’s ⌘V then pastes it."},
      {"another one recording leaves this one its own", recordingNext, A::toggleFlow,
       std::string(ShortcutAction(A::toggleFlow).sentence())},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortcutsPane::sentence(c.state, c.action), c.sentence) << c.name;
}

}  // namespace
}  // namespace shortcuts_pane_test
}  // namespace tavilune::paper
