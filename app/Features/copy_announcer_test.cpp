// The announcer alone over the application's Flow store, the bar a recording
// stand-in: a joined copy shown once, and no longer announced once pasted.
#include "app/Features/copy_announcer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/testing/flow_world.h"
#include "platform/sim/data_detector.h"

namespace tavilune::app {
namespace copy_announcer_test {
namespace {

using testing::FlowWorld;

struct AnnouncerWorld : FlowWorld {
  AnnouncerWorld() { flowOn(); }
  CopyAnnouncer& announcer() {
    if (!made) {
      made = std::make_unique<CopyAnnouncer>(
          services, flow,
          CopyAnnouncer::Hooks{.detector = [this]() -> const platform::DataDetector& { return detector; },
                               .changed = [this] { ++changes; }});
    }
    return *made;
  }
  int shows() const {
    return static_cast<int>(std::count_if(bar.calls.lines().begin(), bar.calls.lines().end(),
                                          [](const std::string& l) { return l.starts_with("show"); }));
  }

  platform::sim::DataDetector detector;
  int changes = 0;
  std::unique_ptr<CopyAnnouncer> made;
};

TEST(CopyAnnouncer, AJoinedCopyIsShownOnceAndForgottenWhenPasted) {
  AnnouncerWorld w;
  const std::string id = w.copy("Ada Lovelace");
  w.announcer().joined(id);
  w.announcer().updateHUD(true);
  w.announcer().updateHUD(true);
  EXPECT_EQ(w.shows(), 1);
  EXPECT_EQ(w.announcer().announcement().entryID, id);

  w.bar.calls.clear();
  w.announcer().pasted("another copy");
  EXPECT_TRUE(w.bar.calls.empty());
  EXPECT_EQ(w.announcer().announcement().entryID, id);

  const int changes = w.changes;
  w.announcer().pasted(id);
  EXPECT_EQ(w.bar.calls.lines(), std::vector<std::string>{"hide"});
  EXPECT_FALSE(w.announcer().announcement().entryID);
  EXPECT_EQ(w.changes, changes + 1);
}

}  // namespace
}  // namespace copy_announcer_test
}  // namespace tavilune::app
