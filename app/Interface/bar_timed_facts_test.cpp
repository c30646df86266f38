// The bar's timed facts made alone over the pile's test world, with a
// recording refresh: each fact keeps the bar shown its own time from now,
// never shortening what stands, and asks for one announcing refresh.
#include "app/Interface/bar_timed_facts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace {

// Member order matters: side keeps references to models and parts, and facts keeps one to side, so
// each is declared after what it refers to and destroyed before it.
struct BarTimedFactsTest : ::testing::Test {
  testing::PileSideWorld world;
  PilePresenterModels models{.store = world.store, .settingsStore = world.settingsStore};
  BarParts parts;
  BarSide side{.metrics = world.presenter->metrics(),
               .executor = world.app->executor(),
               .journal = world.journal,
               .measurer = world.presenter->measurer(),
               .detector = nullptr,
               .nextChord = [] { return std::optional<std::string>(); },
               .models = models,
               .presenter = *world.presenter,
               .parts = parts};
  std::vector<bool> refreshes;
  // The refresh hook only records its argument, so no bar is rebuilt and shownUntil changes only
  // through the facts under test.
  BarTimedFacts facts{side, BarTimedFacts::Hooks{
                                .refresh = [this](bool announcing) { refreshes.push_back(announcing); },
                                .named = [](const core::EntryView& entry) { return kit::NotifItem{.id = entry.id, .kind = kit::ItemKind::text, .title = {}}; },
                            }};
};

TEST_F(BarTimedFactsTest, EachFactKeepsTheBarShownItsTimeAndNeverShortensIt) {
  const auto& timing = side.metrics.timing;
  struct Case {
    const char* name;
    std::function<void(BarTimedFacts&)> tell;
    double stays;
  };
  const std::vector<Case> cases{
      {"notice", [](BarTimedFacts& f) { f.say({.title = "Not pasted", .message = "Nothing waits."}); }, timing.notice},
      {"remark", [](BarTimedFacts& f) { f.said("Kept."); }, timing.remark},
      {"notKept", [](BarTimedFacts& f) { f.copyNotKept(kit::NotKept{kit::NotKept::Excluded{}}); }, timing.notice},
      {"reveal", [](BarTimedFacts& f) { f.reveal(); }, timing.revealed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read before the call and compared almost exactly afterwards, so the world's clock must not
    // advance in between.
    const double at = side.now();
    // All cases share one world and one facts object. Without this reset, the later time left by
    // the previous case would hide the raise being tested.
    world.presenter->shownUntil = 0;
    refreshes.clear();
    c.tell(facts);
    EXPECT_DOUBLE_EQ(world.presenter->shownUntil, at + c.stays);
    EXPECT_EQ(refreshes, std::vector<bool>{true});

    // The second telling must find a time beyond its own: 100 seconds ahead only proves the point
    // while every stay in the table is shorter than that.
    const double later = at + 100;
    world.presenter->shownUntil = later;
    c.tell(facts);
    EXPECT_DOUBLE_EQ(world.presenter->shownUntil, later);
  }
}

}  // namespace
}  // namespace tavilune::app
