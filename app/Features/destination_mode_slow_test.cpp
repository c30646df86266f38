// Destination Mode over an application that answers slowly: a field or a
// window that does not answer in time is not known this time, never gone,
// so the plan, the fill and its result line stand.
#include <gtest/gtest.h>

#include <chrono>

#include "app/Features/testing/destination_fill_world.h"
#include "kit/Destination/form_say.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using Phase = DestinationModel::Phase;
using testing::DestinationFillWorld;

struct Slowness {
  const char* name;
  // Every answer of the whole application, or of the "Email" field alone.
  bool wholeApplication;
  // Past the one-second wait off the main thread, the field never answers in time.
  platform::Nanoseconds delay;
};

constexpr Slowness slownesses[] = {
    {"a field of 300 ms", false, 300ms},
    {"a field slower than any wait", false, 1500ms},
    {"every answer of 300 ms", true, 300ms},
};

struct SlowForm : DestinationFillWorld {
  SlowForm() {
    app->environment().overrideKeyTapIsRunning([] { return true; });
    app->environment().refreshCapabilities();
    for (const char* text : {"Ada Lovelace", "ada@example.com", "London"}) copy(text);
    pickAll();
  }
  void slow(const Slowness& slowness) {
    if (slowness.wholeApplication) {
      ax.setDelay(window.processID, slowness.delay);
    } else {
      ax.setElementDelay(element("Email"), slowness.delay);
    }
  }
};

TEST(DestinationModeSlow, APickedFieldThatAnswersSlowlyStaysInThePlan) {
  for (const Slowness& slowness : slownesses) {
    SCOPED_TRACE(slowness.name);
    SlowForm w;
    ASSERT_EQ(w.model->phase.value(), Phase::plan);
    const DestinationModeModel::Look before = w.model->look();
    ASSERT_EQ(before.picked.size(), 3u);
    w.slow(slowness);
    w.wait(1);
    EXPECT_EQ(w.model->phase.value(), Phase::plan);
    EXPECT_EQ(w.model->look().picked, before.picked);
    EXPECT_EQ(w.model->look().plan, before.plan);
    EXPECT_TRUE(w.destJournal("dest.leave").empty());
  }
}

TEST(DestinationModeSlow, ASlowApplicationIsFilledAndItsResultStands) {
  for (const Slowness& slowness : slownesses) {
    if (slowness.delay > 1s) continue;  // a field that never answers cannot be filled
    SCOPED_TRACE(slowness.name);
    SlowForm w;
    w.slow(slowness);
    w.fillToTheEnd();
    ASSERT_EQ(w.model->phase.value(), Phase::result);
    EXPECT_EQ(w.text("Name"), "Ada Lovelace");
    EXPECT_EQ(w.text("Email"), "ada@example.com");
    EXPECT_EQ(w.text("City"), "London");
    ASSERT_TRUE(w.bar.formSays);
    const std::string line = w.bar.formSays->content.primary;
    w.wait(1);
    EXPECT_EQ(w.model->phase.value(), Phase::result);
    ASSERT_TRUE(w.bar.formSays);
    EXPECT_EQ(w.bar.formSays->content.primary, line);
    EXPECT_TRUE(w.model->canUndoFill());
    EXPECT_TRUE(w.destJournal("dest.leave").empty());
  }
}

// Reading a slow form takes a while: the bar says so from the command on,
// and the pick line takes its place once the fields are read.
TEST(DestinationModeSlow, TheBarSaysTheFormIsBeingReadFromTheCommandOn) {
  DestinationFillWorld w;
  w.copy("Ada Lovelace");
  w.ax.setElementDelay(w.element("Email"), 300ms);
  w.model->handleShortcut();
  const kit::NotifContent reading =
      kit::NotifContent::form(kit::FormSay{kit::FormSay::Reading{}}, kit::PileMetrics::standard(), w.measurer);
  ASSERT_TRUE(w.bar.formSays);
  EXPECT_EQ(w.bar.formSays->content, reading);
  EXPECT_TRUE(w.bar.formSays->escape);
  w.runUntil([&] { return !w.model->look().all.empty(); });
  ASSERT_TRUE(w.bar.formSays);
  EXPECT_NE(w.bar.formSays->content, reading);
}

}  // namespace
}  // namespace tavilune::app
