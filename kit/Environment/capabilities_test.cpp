// Tests of the ⌘V blocker rule and texts, the permission names by macOS
// version and the paste access read from the pasteboard's behaviour.
#include "kit/Environment/capabilities.h"

#include <gtest/gtest.h>

#include "kit/Environment/paste_access.h"
#include "kit/Environment/permission_names.h"

namespace tavilune::kit {
namespace {

using Blocker = Capabilities::Blocker;

// GCC 12 reports the optional holder in this table as maybe uninitialized
// when the file is compiled together with its neighbours; it is initialized.
// clang has no such warning.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Rows that settle the order leave two things wrong at once, so swapping two checks in blocker()
// fails one of them. With input monitoring missing while "Bank" holds secure input, the answer
// must be inputMonitoring; with secure input on and the tap down, it must be secureInput. The
// first row has everything wrong and the flow off, and expects no blocker.
TEST(CapabilitiesTest, FirstMissingThingBlocksCommandVOnlyWhileTheFlowIsOn) {
  // An empty optional means secure input is off. The row that passes "" instead means it is on
  // with an unnamed holder, which must still block.
  const std::optional<std::string> off;
  struct Case {
    const char* name;
    bool flowOn;
    // Filled by position: accessibility, inputMonitoring, tapRunning, holder. Reordering the three
    // flags in Capabilities would still compile here and quietly change what the rows mean.
    Capabilities caps;
    std::optional<Blocker> blocker;
  } cases[] = {
      {"flow off hides everything", false, {false, false, false, "Bank"}, std::nullopt},
      {"accessibility before input monitoring",
       true,
       {false, false, true, off},
       Blocker{Blocker::accessibility, {}}},
      {"input monitoring",
       true,
       {true, false, true, "Bank"},
       Blocker{Blocker::inputMonitoring, {}}},
      {"secure input before the tap", true, {true, true, false, ""}, Blocker::heldBy("")},
      {"named holder", true, {true, true, true, "Bank"}, Blocker::heldBy("Bank")},
      {"tap down", true, {true, true, false, off}, Blocker{Blocker::tapDown, {}}},
      {"all well", true, {true, true, true, off}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares kind and holder together, so a blocker of another kind must also leave its holder
    // empty.
    EXPECT_EQ(c.caps.blocker(c.flowOn), c.blocker);
  }
  // The holder counts in equality. afterCapabilityReading() relies on this to see secure input
  // passing from one application to another as a new blocker.
  EXPECT_NE(Blocker::heldBy("A"), Blocker::heldBy("B"));
  EXPECT_EQ(Blocker::heldBy("A"), Blocker::heldBy("A"));
}
#pragma GCC diagnostic pop

TEST(CapabilitiesTest, BlockerWordsNameTheSecureInputHolderOrAFieldInGeneral) {
  // Shared by both secure input rows, so just the subject differs: "" gives "A secure text field
  // is protecting…" and "Bank" gives "Bank is protecting…".
  const std::string tail =
      " is protecting the keyboard. ⌘V pastes what is on the clipboard, not the next Flow item. "
      "Use the Paste Next button, or leave the secure field.";
  struct Case {
    Blocker blocker;
    const char* code;
    const char* title;
    std::string message;
  } cases[] = {
      {Blocker::heldBy(""), "secureInput", "⌘V can't reach Tavilune here",
       "A secure text field" + tail},
      {Blocker::heldBy("Bank"), "secureInput", "⌘V can't reach Tavilune here", "Bank" + tail},
      {{Blocker::accessibility, {}},
       "accessibility",
       "Accessibility access needed",
       "Tavilune can't paste your Flow until it has Accessibility access in System Settings."},
      {{Blocker::inputMonitoring, {}},
       "inputMonitoring",
       "Input Monitoring access needed",
       "Tavilune can't see ⌘V until it has Input Monitoring access in System Settings."},
      {{Blocker::tapDown, {}},
       "tapDown",
       "Keyboard shortcut service stopped",
       "Tavilune is restarting its keyboard service. ⌘V pastes your normal clipboard meanwhile."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // code() and title() return string views, so comparing them with a const char* compares the
    // characters, not the addresses.
    EXPECT_EQ(c.blocker.code(), c.code);
    EXPECT_EQ(c.blocker.title(), c.title);
    EXPECT_EQ(c.blocker.message(), c.message);
  }
}

// The versions sit on both sides of each change: 13 and 14 for the screen recording name, 26 and
// 27 for the first permission's name.
TEST(PermissionNamesTest, FirstAndScreenRecordingNamesFollowTheMacOSVersion) {
  struct Case {
    int major;
    const char* first;
    const char* screenRecording;
  } cases[] = {
      {13, "Accessibility", "Screen Recording"},
      {14, "Accessibility", "Screen & System Audio Recording"},
      {26, "Accessibility", "Screen & System Audio Recording"},
      {27, "Device Control and Data Access", "Screen & System Audio Recording"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.major);
    const auto names = PermissionNames::macOS(c.major);
    EXPECT_EQ(names.first, c.first);
    EXPECT_EQ(names.screenRecording, c.screenRecording);
    // These two names are the same in each row, so they are checked here and not kept in the
    // table.
    EXPECT_EQ(names.inputMonitoring, "Input Monitoring");
    EXPECT_EQ(names.pasteFromOtherApps, "Paste from Other Apps");
  }
}

// The limit is 15.4. Version 15.3 falls just below it, and 16.0 shows that the minor number
// matters only within 15: a bare check for a minor of at least 4 would wrongly refuse 16.0.
TEST(PasteAccessTest, BehaviourIsAskedOnlyWhereMacOSHasItAndAnUnknownOneAsks) {
  struct Case {
    int major, minor;
    // Behaviour 3 reads as denied when it is asked for, so the 14.9 and 15.3 rows would show a
    // wrong answer if the version check were skipped. The value 9 has no meaning of its own and
    // must read like 0.
    int64_t behaviour;
    PasteAccessReading reading;
    bool asked;
  } cases[] = {
      {14, 9, 3, {PasteAccess::unavailable, false}, false},
      {15, 3, 3, {PasteAccess::unavailable, false}, false},
      {15, 4, 0, {PasteAccess::asks, false}, true},
      {15, 4, 1, {PasteAccess::asks, true}, true},
      {16, 0, 2, {PasteAccess::allowed, true}, true},
      {26, 0, 3, {PasteAccess::denied, true}, true},
      {26, 0, 9, {PasteAccess::asks, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " behaviour " << c.behaviour);
    bool asked = false;
    EXPECT_EQ(readPasteAccess(c.major, c.minor,
                              [&] {
                                // The callback notes that it ran, which lets the test tell an
                                // unavailable result reached without asking from one reached after
                                // asking.
                                asked = true;
                                return c.behaviour;
                              }),
              c.reading);
    EXPECT_EQ(asked, c.asked);
  }
  // HealthReport::journalFields() writes this spelling to the journal, so renaming the
  // enumerator's text changes the journal too.
  EXPECT_EQ(rawValue(PasteAccess::denied), "denied");
}

}  // namespace
}  // namespace tavilune::kit
