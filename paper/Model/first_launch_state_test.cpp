// The guide's state: which permission is asked for now, which are listed,
// how the application works with what it has, the tooltip, and the plain
// values' equality.
#include "paper/Model/first_launch_state.h"

#include <gtest/gtest.h>

#include "paper/Model/first_launch_intent.h"

namespace tavilune::paper {
namespace first_launch_state_test {
namespace {

using K = PermissionKind;
using S = PermissionStatus;
using M = FirstLaunchMode;
namespace I = FirstLaunchIntents;

// Vector equality compares the order as well, so these two lists also pin the row order that
// `kinds()` returns.
const std::vector<K> three = {K::deviceControl, K::inputMonitoring, K::pasteFromOtherApps};
const std::vector<K> two = {K::deviceControl, K::inputMonitoring};

// One combination of the three statuses, followed by the results expected from it. An empty
// `paste` stands for a Mac without that permission, while an empty `live` means nothing is left to
// ask for.
struct Row {
  const char* name;
  S deviceControl;
  S inputMonitoring;
  std::optional<S> paste;
  std::optional<K> live;
  bool canAnswerCommandV;
  M mode;
};

// Runs each combination through all the derived rules at once, so a change to one rule that
// disagrees with another shows up in the same row. The rows cover both kinds of refusal, and input
// monitoring allowed without device control, which must still give `copyNext`.
TEST(FirstLaunchStateTest, LiveModeAndKindsFollowThePermissions) {
  const Row rows[] = {
      {"nothing allowed", S::notAllowed, S::notAllowed, S::notAllowed, K::deviceControl, false,
       M::copyNext},
      {"came back without control, input allowed", S::stillNotAllowed, S::allowed, S::notAllowed,
       K::deviceControl, false, M::copyNext},
      {"control only", S::allowed, S::stillNotAllowed, S::notAllowed, K::inputMonitoring, false,
       M::nextPastes},
      {"both, paste not asked", S::allowed, S::allowed, S::notAllowed, K::pasteFromOtherApps, true,
       M::commandV},
      {"both, paste refused", S::allowed, S::allowed, S::stillNotAllowed, K::pasteFromOtherApps,
       true, M::commandV},
      {"both, paste allowed", S::allowed, S::allowed, S::allowed, std::nullopt, true, M::commandV},
      {"both, no paste permission", S::allowed, S::allowed, std::nullopt, std::nullopt, true,
       M::commandV},
      {"input only, no paste permission", S::notAllowed, S::allowed, std::nullopt,
       K::deviceControl, false, M::copyNext},
  };
  for (const Row& row : rows) {
    // Adds the row's name to any failure message below, since the checks share the same source
    // lines for all rows.
    SCOPED_TRACE(row.name);
    FirstLaunchState state;
    state.deviceControl = row.deviceControl;
    state.inputMonitoring = row.inputMonitoring;
    state.pasteFromOtherApps = row.paste;
    EXPECT_EQ(state.live(), row.live);
    EXPECT_EQ(state.canAnswerCommandV(), row.canAnswerCommandV);
    EXPECT_EQ(state.mode(), row.mode);
    // Being listed depends on the paste status being present, not on its value: a refused or an
    // allowed permission still gives three rows.
    EXPECT_EQ(state.kinds(), row.paste ? three : two);
    EXPECT_EQ(state.status(K::deviceControl), row.deviceControl);
    EXPECT_EQ(state.status(K::inputMonitoring), row.inputMonitoring);
    EXPECT_EQ(state.status(K::pasteFromOtherApps), row.paste);
  }
}

// Pins the defaults that a new state starts with. Paste access begins as present but not allowed,
// so three permissions are listed, while the screen recording status begins absent.
TEST(FirstLaunchStateTest, TheDefaultStateAsksForEverythingWithCurrentNames) {
  const FirstLaunchState state;
  EXPECT_EQ(state.step, FirstLaunchStep::permissions);
  EXPECT_EQ(state.live(), K::deviceControl);
  EXPECT_EQ(state.kinds(), three);
  EXPECT_EQ(state.pasteFromOtherApps, S::notAllowed);
  EXPECT_EQ(state.screenRecording, std::nullopt);
  EXPECT_EQ(state.names.deviceControl, "Device Control and Data Access");
  EXPECT_EQ(state.toggleFlow.display(), "⌥⇧⌘F");
  EXPECT_EQ(state.next.display(), "⌥⇧⌘N");
  EXPECT_TRUE(state.openAtLogin);
  EXPECT_TRUE(state.offersMenuBarChoice);
  EXPECT_FALSE(state.isReopened);
}

// Checks both sides of the boundary: 26 gets the older names, 27 and 28 the defaults.
TEST(FirstLaunchStateTest, SystemNamesChangeAtMacOS27) {
  EXPECT_EQ(SystemNames::forMacOS(26).deviceControl, "Accessibility");
  EXPECT_EQ(SystemNames::forMacOS(26).deviceControlSummary,
            "Allow the applications below to control your computer.");
  // A name that the older set does not override must be equal to the default one.
  EXPECT_EQ(SystemNames::forMacOS(26).inputMonitoring, SystemNames{}.inputMonitoring);
  EXPECT_EQ(SystemNames::forMacOS(27), SystemNames{});
  EXPECT_EQ(SystemNames::forMacOS(28), SystemNames{});
}

// The second sentence depends on what is left after trimming, not on whether a chord was set. A
// key of two spaces and a newline trims to nothing and adds no sentence, while "F" with a newline
// after it appears as "⌘F" without the break.
TEST(FirstLaunchStateTest, TheTooltipAddsTheTrimmedChordOnlyWhenThereIsOne) {
  struct Case {
    Chord chord;
    std::string tooltip;
  };
  const Case cases[] = {
      {Chord::toggleFlow, "Flow is off. Click to open it. ⌥⇧⌘F turns it on."},
      {Chord{}, "Flow is off. Click to open it."},
      {Chord{49, {}, "  \n"}, "Flow is off. Click to open it."},
      {Chord{3, Chord::Modifiers::command, "F\n"}, "Flow is off. Click to open it. ⌘F turns it on."},
  };
  for (const Case& c : cases) {
    FirstLaunchState state;
    state.toggleFlow = c.chord;
    // The key is printed on failure to tell which case it was.
    EXPECT_EQ(state.menuBarTooltip(), c.tooltip) << c.chord.key;
  }
}

// Both counts must reach two: neither 2 copies with 1 paste nor 1 copy with 2 pastes is enough.
// The counts are lower bounds, so 3 copies with 2 pastes pass too.
TEST(FirstLaunchStateTest, TheLessonIsDoneWithTwoCopiesAndTwoPastes) {
  const auto done = [](int copied, int pasted) {
    TryItState tryIt;
    tryIt.copied = copied;
    tryIt.pasted = pasted;
    return tryIt.isDone();
  };
  EXPECT_FALSE(done(2, 1));
  EXPECT_FALSE(done(1, 2));
  EXPECT_TRUE(done(2, 2));
  EXPECT_TRUE(done(3, 2));
  // A full name (two words) and that person's address at an example domain.
  EXPECT_EQ(std::count(TryItState::lines[0].begin(), TryItState::lines[0].end(), ' '), 1);
  EXPECT_TRUE(TryItState::lines[1].ends_with("@example.com"));
}

// Each kind must survive the way to its name and back, and near misses must give none: another
// permission's name, a different capital letter, the empty string.
TEST(FirstLaunchStateTest, PermissionKindsReadOnlyTheirExactNames) {
  for (const K kind : allPermissionKinds) EXPECT_EQ(permissionKind(rawValue(kind)), kind);
  EXPECT_EQ(permissionKind("screenRecording"), std::nullopt);
  EXPECT_EQ(permissionKind("DeviceControl"), std::nullopt);
  EXPECT_EQ(permissionKind(""), std::nullopt);
  EXPECT_EQ(rawValue(K::pasteFromOtherApps), "pasteFromOtherApps");
  // The hash of a kind is by definition the hash of its name, so the two agree within a run.
  EXPECT_EQ(std::hash<K>{}(K::inputMonitoring), std::hash<std::string_view>{}("inputMonitoring"));
  EXPECT_EQ(stepName(FirstLaunchStep::withoutCommandV), "withoutCommandV");
}

TEST(FirstLaunchStateTest, IntentsAndStatesAreEqualByCaseAndPayload) {
  EXPECT_NE(FirstLaunchIntent{I::SetTryItName{"a"}}, FirstLaunchIntent{I::SetTryItEmail{"a"}});
  EXPECT_NE(FirstLaunchIntent{I::CopiedLine{0}}, FirstLaunchIntent{I::CopiedLine{1}});
  EXPECT_NE(FirstLaunchIntent{I::OpenSystemSettings{K::deviceControl}},
            FirstLaunchIntent{I::OpenSystemSettings{K::inputMonitoring}});
  EXPECT_EQ(FirstLaunchIntent{I::Back{}}, FirstLaunchIntent{I::Back{}});
  EXPECT_NE(FirstLaunchIntent{I::Back{}}, FirstLaunchIntent{I::Done{}});
  FirstLaunchState a;
  FirstLaunchState b;
  // A change in a nested value must make the whole state unequal, which shows that the comparison
  // reaches into `tryIt`.
  b.tryIt.email = "x";
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace first_launch_state_test
}  // namespace tavilune::paper
