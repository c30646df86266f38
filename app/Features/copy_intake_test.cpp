// The intake alone over the application's Flow store, its hooks recorded:
// what a copy hands on to be announced and offered, the copy kept last, the
// lock mirror and the monitor's handlers once the intake is gone.
#include "app/Features/copy_intake.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/testing/flow_world.h"

namespace tavilune::app {
namespace copy_intake_test {
namespace {

using testing::FlowWorld;

// One plain-text representation holding the bytes of the string, without a terminating zero.
FlowModel::Reading text(const std::string& value) {
  return {{std::string(core::kUtf8PlainText), std::vector<uint8_t>(value.begin(), value.end())}};
}

// The hooks write to one log, so a test can check their order against each other. Calls to changed
// are only counted, which keeps that log short enough to compare whole.
struct IntakeWorld : FlowWorld {
  IntakeWorld() { flowOn(); }
  // Made at the first call. Being declared last, the intake is also destroyed before the log and
  // the counter its hooks write to.
  CopyIntake& intake() {
    if (!made) {
      made = std::make_unique<CopyIntake>(
          services, flow,
          CopyIntake::Hooks{
              .joined = [this](const std::string& id) { hooks.add("joined", id); },
              .announceNewFlow = [this] { hooks.add("announceNewFlow"); },
              .propose = [this](const std::string& id) { hooks.add("propose", id); },
              .rememberExisting =
                  [this](const ClipboardMonitor::Representations& reading) {
                    hooks.add("rememberExisting", reading.size());
                  },
              .changed = [this] { ++changes; }});
    }
    return *made;
  }

  CallLog hooks;
  int changes = 0;
  std::unique_ptr<CopyIntake> made;
};

TEST(CopyIntake, ACopyThatJoinsIsKeptAsTheLastAndHandedOnToBeAnnouncedAndOffered) {
  IntakeWorld w;
  // The 7 is the clipboard change, and it must come back unchanged in lastCopyKept.
  w.intake().handleCopy(text("Ada"), false, std::nullopt, 7);
  const std::string id = w.store.views().back().id;
  EXPECT_EQ(w.hooks.lines(), (std::vector<std::string>{"joined " + id, "propose " + id}));
  EXPECT_EQ(w.intake().lastCopyKept(), (kit::AsItIs::LastCopy{.entryID = id, .change = 7}));
  EXPECT_GT(w.changes, 0);
  EXPECT_EQ(w.flow.calls.last(), "updateHUD true");

  // A drop joins without becoming the copy kept last.
  EXPECT_TRUE(w.intake().addDropped(text("dropped"), std::nullopt, "drop"));
  const std::string dropped = w.store.views().back().id;
  EXPECT_EQ(w.hooks.last(), "propose " + dropped);
  // A drop brings no change number, so the clipboard copy from before must still be the one kept.
  EXPECT_EQ(w.intake().lastCopyKept()->entryID, id);
}

TEST(CopyIntake, TheLockMirrorTakesTheEnginesLockAndTheNoticeIsSaidOnce) {
  IntakeWorld w;
  w.store.setLocked(true);
  // Locking the store does not reach the mirror by itself; it follows only when mirrorLock is
  // called, with a single changed call.
  EXPECT_FALSE(w.intake().isCollectionLocked());
  w.intake().mirrorLock();
  EXPECT_TRUE(w.intake().isCollectionLocked());
  EXPECT_EQ(w.changes, 1);

  // Both copies meet the lock, but the first sets the flag that keeps the second from being
  // announced again.
  for (const char* t : {"one", "two"}) w.intake().handleCopy(text(t), false, std::nullopt, std::nullopt);
  EXPECT_TRUE(w.intake().lockedFeedbackShown());
  EXPECT_EQ(std::count_if(w.bar.calls.lines().begin(), w.bar.calls.lines().end(),
                          [](const std::string& l) { return l.starts_with("say"); }),
            1);
}

TEST(CopyIntake, TheMonitorsHandlersDoNothingOnceTheIntakeIsGone) {
  IntakeWorld w;
  // The connections are held by the test and so outlive the intake, as a monitor's could.
  const ClipboardMonitor::Connections readings = w.intake().monitorReadings();
  readings.onExisting({});
  EXPECT_EQ(w.hooks.lines(), (std::vector<std::string>{"rememberExisting 0"}));
  // From here the handlers' captured pointer leads to a destroyed object, so only the weak binding
  // keeps the next two calls from reaching it.
  w.made.reset();
  readings.onExisting({});
  readings.onProtectedFiles(3);
  EXPECT_EQ(w.hooks.lines().size(), 1u);
}

}  // namespace
}  // namespace copy_intake_test
}  // namespace tavilune::app
