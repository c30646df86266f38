// The open pile's collaborators made alone: over a record of their own, with
// a state, a pile state and hooks that record, beside the test application's
// presenter, which stands for the bar's side and keeps its own pile closed.
#include <gtest/gtest.h>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"
#include "app/Interface/pile_side.h"
#include "app/Interface/testing/pile_side_world.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::app {
namespace pile_side_test {
namespace {

using PileState = PilePresenter::PileState;
using State = PilePresenterState;

// A world whose collaborators run on this struct's own published state, pile state and hooks
// instead of the presenter's. They still share the base world's store and flow. Each test acts
// through parts and then compares pileState, published and the names gathered in calls.
struct AlonePile : testing::PileSideWorld {
  AlonePile() {
    // The side keeps references to this struct's members, which are already initialised when the
    // constructor's body runs. The struct must stay where it is, since a copy's parts would still
    // refer to the first one.
    parts.make(std::make_unique<PileSide>(PileSide{
        .metrics = presenter->metrics(),
        .executor = desktop.executor(),
        .journal = journal,
        .measurer = presenter->measurer(),
        .detector = nullptr,
        .movesPieces = [] { return true; },
        .optionIsDown = [] { return false; },
        .models = models,
        .published = published,
        .pileState = pileState,
        .presenter = *presenter,
        .parts = parts,
        .hooks = recordingHooks(),
    }));
  }

  PileSide::Hooks recordingHooks() {
    // Each returned closure holds its own copy of the name, because the helper and its argument
    // are gone by the time a hook runs.
    const auto call = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
    return PileSide::Hooks{
        .publish =
            [this](const std::function<void(State&)>& change) {
              // The change is made on a copy and then set whole, so a state is published once per
              // change and not field by field.
              State next = published.value();
              change(next);
              published.set(std::move(next));
            },
        .onIntent = [this](const PileSide::Intent&) { calls.push_back("intent"); },
        .onWillOpen = call("willOpen"),
        .onDidClose = call("didClose"),
        .windowSizes = [] { return std::optional<PileSide::PanelHooks::Sizes>(); },
        .onMenu = call("menu"),
        .panelTakesEscape = [this] { return panelTakesEscape; },
        .onEscapeKey = call("escapeKey"),
        .onForward = [this](const kit::ForwardHit&) { calls.push_back("forward"); },
        .onFillForward = call("fillForward"),
        .onForwardLeft = call("forwardLeft"),
        .destinationShortcut = call("destinationShortcut"),
        .shapeChoice = [] { return std::optional<kit::ShapeChoice>(); },
        .choosesAShape = [] { return false; },
        .forgetTheShape = call("forgetTheShape"),
        .named =
            [](const core::EntryView& view) {
              return kit::NotifItem{.id = view.id, .kind = kit::ItemKind::text, .title = view.preview};
            },
        .records = [this]() -> const kit::RecordsBoard& { return records; },
        .extras = [this]() -> const kit::NotifExtras& { return extras; },
        .yesKeyHeld = [] { return std::optional<std::string>(); },
    };
  }

  // Uses the base world's store, so the copies that waitingTexts adds are the ones these
  // collaborators count and lay out.
  PilePresenterModels models{.store = store,
                             .flow = flow,
                             .environment = environment,
                             .settingsStore = settingsStore,
                             .thumbnails = thumbnails,
                             .next = nullptr};
  // Stands apart from the presenter's own state, which the inherited state() reads; the first test
  // compares both.
  platform::Published<State, platform::Notify::OnChange> published{State{}};
  // This is the variable isOpen() reads. The published state carries a pileState of its own, so a
  // test has to check the two separately.
  PileState pileState = PileState::closed;
  kit::RecordsBoard records{};
  kit::NotifExtras extras{};
  // The hook reads this on each call, so a test can flip it while the pile is open.
  bool panelTakesEscape = false;
  std::vector<std::string> calls;
  // Declared last and so destroyed first, while the state, pile state and records that its
  // collaborators refer to still exist.
  PileParts parts;
};

TEST(PileSideAlone, OpeningAndClosingGoThroughTheRecordAndLeaveThePresentersOwnPileClosed) {
  AlonePile p;
  p.waitingTexts({"a", "b", "c"});
  p.parts.opening->open("click", false);
  EXPECT_EQ(p.pileState, PileState::open);
  EXPECT_EQ(p.published.value().pileState, PileState::open);
  ASSERT_TRUE(p.published.value().pile.has_value());
  EXPECT_EQ(p.parts.contents->waiting(), 3);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"willOpen"}));

  // Passing false ends the close within the call, so the pile is closed at once, without the wait
  // that Escape needs in the last test.
  p.parts.opening->close("esc", false);
  EXPECT_EQ(p.pileState, PileState::closed);
  EXPECT_FALSE(p.published.value().pile.has_value());
  // The comparison is exact and ordered: the shape chooser is forgotten before the panel hears
  // that the pile closed.
  EXPECT_EQ(p.calls, (std::vector<std::string>{"willOpen", "forgetTheShape", "didClose"}));
  // The presenter's own pile never opened.
  EXPECT_EQ(p.presenter->pileState, PileState::closed);
  EXPECT_FALSE(p.state().pile.has_value());
}

TEST(PileSideAlone, ClicksOnTheOpenPileReachTheHooksTheyName) {
  const struct {
    const char* name;
    kit::PileHit hit;
    const char* call;
  } cases[] = {
      {"the menu", kit::PileHit{kit::PileHit::Bare::menu}, "menu"},
      {"Fill Forward", kit::PileHit{kit::PileHit::Command{kit::LidCommand::fillForward}}, "fillForward"},
      {"Destination Mode", kit::PileHit{kit::PileHit::Command{kit::LidCommand::destinationMode}},
       "destinationShortcut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps one click's effects out of the next.
    AlonePile p;
    p.waitingTexts({"a", "b"});
    p.parts.opening->open("click", false);
    // Drops the willOpen entry that opening left, so the list below holds what the click alone
    // called.
    p.calls.clear();
    p.parts.hits->activate(c.hit);
    EXPECT_EQ(p.calls, (std::vector<std::string>{c.call}));
    EXPECT_EQ(p.pileState, PileState::open);
  }
}

TEST(PileSideAlone, EscapeGoesToThePanelWhileItTakesItAndElseClosesThePile) {
  AlonePile p;
  p.waitingTexts({"a", "b"});
  p.parts.opening->open("click", false);
  // While the panel takes Escape, the key goes to its hook and the pile stays open.
  p.panelTakesEscape = true;
  p.calls.clear();
  p.parts.hits->escapeKeyPressed();
  EXPECT_EQ(p.calls, (std::vector<std::string>{"escapeKey"}));
  EXPECT_EQ(p.pileState, PileState::open);

  p.panelTakesEscape = false;
  // Escape closes with an animation: the pile stands at closing until the metrics' close time has
  // passed, and then becomes closed.
  p.parts.hits->escapeKeyPressed();
  EXPECT_EQ(p.pileState, PileState::closing);
  p.after(p.presenter->metrics().motion.close);
  EXPECT_EQ(p.pileState, PileState::closed);
  // Looks at the last call alone, since the list still holds the escapeKey entry from the first
  // press.
  EXPECT_EQ(p.calls.back(), "didClose");
}

}  // namespace
}  // namespace pile_side_test
}  // namespace tavilune::app
