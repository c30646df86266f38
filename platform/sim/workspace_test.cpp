// The simulated workspace: activations reach observers on the main queue,
// never inline, and stop when the observation is dropped.
#include "platform/sim/workspace.h"

#include <gtest/gtest.h>

#include "platform/sim/desktop.h"

namespace tavilune::platform::sim {
namespace {

// Checks the simulated workspace against a desktop that each test builds for itself, so no state
// passes between tests. Activating an application changes the front one at once, but the notice to
// observers is posted to the desktop's executor, so a test has to run the desktop before looking
// at what arrived. Delayed activations follow the desktop's simulated time, moved on by advance.
// The file reference tests use the desktop's own workspace, because its file probe must follow the
// references that workspace handed out.
TEST(SimWorkspace, ActivationsArriveOnTheMainQueueWhileObserved) {
  Desktop desktop;
  Workspace workspace(desktop.executor());
  workspace.launch({100, "com.example.mail", "Mail"});
  std::vector<std::optional<RunningApplication>> seen;
  auto observation = workspace.observeActivation(
      [&](const std::optional<RunningApplication>& app) { seen.push_back(app); });

  workspace.activate(100);
  EXPECT_TRUE(seen.empty());  // posted, not inline
  EXPECT_EQ(workspace.frontmostApplication()->name, "Mail");
  workspace.notifyActivationWithoutApplication();
  desktop.runUntilIdle();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0]->bundleID, "com.example.mail");
  EXPECT_FALSE(seen[1]);

  // This notice is still waiting in the queue when the observation is cancelled, so the count
  // staying at 2 shows that cancelling also stops notices already posted.
  workspace.activate(workspace.ownPid());
  observation.cancel();
  desktop.runUntilIdle();
  EXPECT_EQ(seen.size(), 2u);

  // The workspace's own application is in front since the last activation. Mail still runs, yet
  // quitting the front one leaves nobody in front and does not promote Mail.
  workspace.quit(workspace.ownPid());
  EXPECT_FALSE(workspace.frontmostApplication());
  EXPECT_FALSE(workspace.runningApplication(workspace.ownPid()));
}

TEST(SimWorkspace, ActivationIgnoringOthersComesAfterItsLatencyOrNever) {
  using namespace std::chrono_literals;
  Desktop desktop;
  Workspace workspace(desktop.executor());
  workspace.launch({100, "com.example.mail", "Mail"});
  workspace.launch({101, "com.example.notes", "Notes"});
  workspace.activate(101);

  EXPECT_TRUE(workspace.activateIgnoringOtherApps(100));
  EXPECT_TRUE(workspace.isActive(100));  // no latency: at once
  EXPECT_FALSE(workspace.isActive(101));

  workspace.setActivationLatency(200ms);
  EXPECT_TRUE(workspace.activateIgnoringOtherApps(101));
  // One millisecond short of the 200ms latency the old application is still active; the next step
  // reaches it exactly.
  desktop.advance(199ms);
  EXPECT_TRUE(workspace.isActive(100));
  desktop.advance(1ms);
  EXPECT_TRUE(workspace.isActive(101));

  workspace.setActivationLatency(std::nullopt);
  // With no latency set the request is still answered true, but the activation does not come: the
  // answer tells that the request was taken, not that it took effect.
  EXPECT_TRUE(workspace.activateIgnoringOtherApps(100));
  desktop.advance(10s);
  EXPECT_TRUE(workspace.isActive(101));
  EXPECT_FALSE(workspace.activateIgnoringOtherApps(999));
  // The request for the unknown pid 999 was refused and is recorded all the same, in the order
  // asked.
  EXPECT_EQ(workspace.activationsIgnoringOthersAsked(), (std::vector<int32_t>{100, 101, 100, 999}));

  workspace.markTerminated(101);
  EXPECT_FALSE(workspace.isActive(101));  // ended, though its record is still in front
}

TEST(SimWorkspace, OpensOnlyAddressesThatMakeAURL) {
  Desktop desktop;
  Workspace workspace(desktop.executor());
  EXPECT_TRUE(workspace.open("x-apple.systempreferences:com.apple.preference.security"));
  EXPECT_FALSE(workspace.open(""));
  EXPECT_FALSE(workspace.open("no scheme here"));
  // A colon alone is not enough: a scheme must stand before it.
  EXPECT_FALSE(workspace.open(":empty"));
  EXPECT_EQ(workspace.opened(),
            (std::vector<std::string>{"x-apple.systempreferences:com.apple.preference.security"}));
}

TEST(SimWorkspace, HandsOutFileReferencesAndResolvesThemToPaths) {
  Desktop desktop;
  Workspace& workspace = desktop.workspace();
  const std::string report = workspace.fileReference("/Users/ada/Report 1.txt");
  const std::string notes = workspace.fileReference("/Users/ada/notes.md");
  EXPECT_TRUE(report.starts_with("/.file/id="));
  EXPECT_NE(report, notes);
  // Asking again for the same path gives the same reference, not a new one.
  EXPECT_EQ(workspace.fileReference("/Users/ada/Report 1.txt"), report);

  // The prefix decides first: a text with it whose id is unknown, malformed or cut short answers
  // Unknown, while a plain path answers NotAReference.
  struct Case {
    std::string asked;
    FileReferenceAnswer answer;
  } cases[] = {
      {report, file_reference::Path{"/Users/ada/Report 1.txt"}},
      {notes, file_reference::Path{"/Users/ada/notes.md"}},
      {"/.file/id=6571367.99999999", file_reference::Unknown{}},
      {"/.file/id=1.40000", file_reference::Unknown{}},
      {"/.file/id=6571367.4000x", file_reference::Unknown{}},
      {"/.file/id=", file_reference::Unknown{}},
      {"/Users/ada/notes.md", file_reference::NotAReference{}},
      {"", file_reference::NotAReference{}},
  };
  for (const Case& c : cases) EXPECT_EQ(workspace.resolveFileReference(c.asked), c.answer) << c.asked;
}

TEST(SimWorkspace, TheFileChecksSeeAReferencedFileWhereItIs) {
  Desktop desktop;
  desktop.fileProbe().put("/tmp/a.txt", {});
  const std::string reference = desktop.workspace().fileReference("/tmp/a.txt");
  EXPECT_TRUE(desktop.fileProbe().exists(reference));
  EXPECT_EQ(desktop.fileProbe().open(reference, true).openError, 0);
  EXPECT_FALSE(desktop.fileProbe().exists("/.file/id=6571367.1"));
  // The file is removed by its path, and the reference stops existing with it, since the probe
  // looks at the file behind the reference.
  desktop.fileProbe().remove("/tmp/a.txt");
  EXPECT_FALSE(desktop.fileProbe().exists(reference));
}

}  // namespace
}  // namespace tavilune::platform::sim
