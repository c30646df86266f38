// The handout alone over the application's Flow store, the rest of the
// controller a recording stand-in: a pasted copy told to the announcer and
// the bar, and the Flow ended after its last paste unless a batch runs.
#include "app/Features/paste_handout.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/Services/then_tab_model.h"
#include "app/testing/flow_world.h"

namespace tavilune::app {
namespace paste_handout_test {
namespace {

using testing::FlowWorld;

struct HandoutWorld : FlowWorld {
  HandoutWorld() { flowOn(); }
  PasteHandout& handout() {
    if (!made) {
      books = std::make_unique<AfterPasteBooks>(
          services, flow,
          AfterPasteBooks::Hooks{.thenTab = [this]() -> ThenTabModel& { return app->thenTab(); },
                                 .changed = [] {}});
      made = std::make_unique<PasteHandout>(
          services, flow, *books,
          PasteHandout::Hooks{
              .announcedPasted = [this](const std::string& id) { hooks.add("announcedPasted", id); },
              .changed = [] {}});
    }
    return *made;
  }
  // Pastes the next copy as ⌘V would, without the handout; the engine's answer.
  core::FlowOutcomeKind pasteOne() {
    auto ticket = store.beginPaste();
    EXPECT_TRUE(ticket);
    return ticket ? store.commitPaste(ticket->tx).value_or(core::flow_outcome::NothingToPaste{})
                  : core::FlowOutcomeKind{core::flow_outcome::NothingToPaste{}};
  }

  CallLog hooks;
  std::unique_ptr<AfterPasteBooks> books;
  std::unique_ptr<PasteHandout> made;
};

TEST(PasteHandout, APastedCopyIsToldToTheAnnouncerAndTheLastToTheBar) {
  HandoutWorld w;
  const std::string first = w.copy("a");
  const std::string last = w.copy("b");
  w.handout().handlePasteOutcome(w.pasteOne());
  EXPECT_EQ(w.hooks.lines(), std::vector<std::string>{"announcedPasted " + first});
  EXPECT_TRUE(std::none_of(w.bar.calls.lines().begin(), w.bar.calls.lines().end(),
                           [](const std::string& l) { return l == "allPasted"; }));

  w.hooks.clear();
  w.handout().handlePasteOutcome(w.pasteOne());
  EXPECT_EQ(w.hooks.lines(), std::vector<std::string>{"announcedPasted " + last});
  EXPECT_EQ(w.bar.calls.last(), "allPasted");
  EXPECT_FALSE(w.handout().pastedAhead());
}

TEST(PasteHandout, TheFlowEndsAfterItsLastPasteUnlessABatchRuns) {
  struct Case {
    std::string name;
    std::optional<kit::FlowRun> batch;
    bool pasted;
    bool ends;
  };
  const Case cases[] = {
      {"last pasted", std::nullopt, true, true},
      {"a copy waits", std::nullopt, false, false},
      {"a batch runs", kit::FlowRun::pasteAll, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandoutWorld w;
    w.copy("a");
    if (c.pasted) w.pasteOne();
    w.flow.setBatch(c.batch);
    EXPECT_EQ(w.handout().endFlowAfterLastPaste(), c.ends);
    EXPECT_EQ(w.flow.calls.lines(),
              c.ends ? std::vector<std::string>{"setFlowMode false"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace paste_handout_test
}  // namespace tavilune::app
