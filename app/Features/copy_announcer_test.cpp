// The announcer alone over the application's Flow store, the bar a recording
// stand-in: a joined copy shown once, again when its thumbnail arrives, and
// no longer announced once pasted.
#include "app/Features/copy_announcer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/testing/flow_world.h"
#include "platform/sim/data_detector.h"
#include "platform/sim/picture_data.h"

namespace tavilune::app {
namespace copy_announcer_test {
namespace {

using testing::FlowWorld;

// The announcer is declared last and so destroyed first, before the detector and the counter that
// its hooks reach through this world.
struct AnnouncerWorld : FlowWorld {
  AnnouncerWorld() { flowOn(); }
  // Made at the first call, so a test can prepare the store before the announcer exists.
  CopyAnnouncer& announcer() {
    if (!made) {
      made = std::make_unique<CopyAnnouncer>(
          services, flow,
          CopyAnnouncer::Hooks{.detector = [this]() -> const platform::DataDetector& { return detector; },
                               .changed = [this] { ++changes; }});
    }
    return *made;
  }
  // Returns copies of the lines, so a list taken earlier does not change when the bar is called
  // again.
  std::vector<std::string> shows() const {
    std::vector<std::string> out;
    std::copy_if(bar.calls.lines().begin(), bar.calls.lines().end(), std::back_inserter(out),
                 [](const std::string& l) { return l.starts_with("show"); });
    return out;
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
  // The same setting and the same copy a second time must add no second show line.
  w.announcer().updateHUD(true);
  EXPECT_EQ(w.shows().size(), 1u);
  EXPECT_EQ(w.announcer().announcement().entryID, id);

  w.bar.calls.clear();
  w.announcer().pasted("another copy");
  EXPECT_TRUE(w.bar.calls.empty());
  EXPECT_EQ(w.announcer().announcement().entryID, id);

  // Counted just before the paste, because joined and updateHUD have already raised the counter.
  const int changes = w.changes;
  w.announcer().pasted(id);
  EXPECT_EQ(w.bar.calls.lines(), std::vector<std::string>{"hide"});
  EXPECT_FALSE(w.announcer().announcement().entryID);
  EXPECT_EQ(w.changes, changes + 1);
}

TEST(CopyAnnouncer, TheShownCopyIsShownAgainWhenItsThumbnailArrives) {
  AnnouncerWorld w;
  const std::string id = w.copy(
      {{"public.png", platform::sim::pictureData(1200, 800, platform::sim::PictureFormat::Png)}});
  w.announcer().joined(id);
  w.announcer().updateHUD(true);
  ASSERT_EQ(w.shows().size(), 1u);
  EXPECT_FALSE(w.services.thumbnails.image(w.store.views().back()));

  // Until the posted work runs, the thumbnail is missing and the first show goes out without it.
  w.desktop.runUntilIdle();
  ASSERT_TRUE(w.services.thumbnails.image(w.store.views().back()));
  ASSERT_EQ(w.shows().size(), 2u);
  // The same announcement, now with its picture.
  EXPECT_TRUE(w.shows()[0].ends_with(" false 500"));
  // The ending " false 500" has ten characters. Cutting nine keeps the space, and "true 500" then
  // takes the place of "false 500", so the picture flag must be the only difference between the
  // two lines.
  EXPECT_EQ(w.shows()[1], w.shows()[0].substr(0, w.shows()[0].size() - 9) + "true 500");
}

}  // namespace
}  // namespace copy_announcer_test
}  // namespace tavilune::app
