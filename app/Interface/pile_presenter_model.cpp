// The presenter's construction, its wiring to the models and the coalesced refresh.
#include "app/Interface/pile_presenter_model.h"

#include <algorithm>

#include "app/Features/environment_model.h"
#include "app/Features/next_command.h"
#include "app/Interface/flow_end_on_the_bar.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/check.h"
#include "base/main_thread.h"

namespace tavilune::app {

namespace {

// What of the settings changes the bar: the Next key's chord and whether the
// bar shows after each copy.
struct BarSettings {
  std::optional<StoredChord> next;
  bool copyFeedback = true;
  // Used by removeDuplicates() in subscribe(), so a change to any other setting asks for no
  // refresh.
  friend bool operator==(const BarSettings&, const BarSettings&) = default;
};

}  // namespace

PilePresenterModel::PilePresenterModel(Needs needs)
    : needs_(std::move(needs)),
      state_(State{.content = kit::NotifContent::of(kit::NotifState{kit::NotifState::FlowOff{}}),
                   .openContent = kit::NotifContent::of(kit::NotifState{kit::NotifState::FlowOff{}})}) {
  // These hooks are required from the start, so a missing one stops here and not at the first
  // click that needs it.
  TAVILUNE_CHECK(needs_.movesPieces && needs_.optionIsDown && needs_.nextChord);
  makeBarSide();
  makePileSide();
  // The first layouts are those of the default metrics.
  State first = state_.value();
  first.layout = kit::NotifLayout::fit(first.content, kit::PileMetrics{}, std::nullopt, needs_.measurer);
  // Both contents start as the same FlowOff notice, so one layout serves the closed and the open
  // bar.
  first.openLayout = first.layout;
  state_.set(std::move(first));
}

PilePresenterModel::~PilePresenterModel() = default;

double PilePresenterModel::now() const { return needs_.executor.clock().uptimeSeconds(); }

void PilePresenterModel::connect(Connections connections) {
  // Checked before storing, so connections_ never holds a set that lacks one of these hooks.
  TAVILUNE_CHECK(connections.keyboardServiceTakesEscape && connections.onFillForward &&
                 connections.onForwardLeft);
  connections_.emplace(std::move(connections));
}

void PilePresenterModel::checkConnected() const { TAVILUNE_CHECK(connections_.has_value()); }

void PilePresenterModel::attach(PasteFlowStore& store, FlowModel& flow, EnvironmentModel& environment,
                                SettingsStore& settingsStore, EntryThumbnails& thumbnails) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // All the models are set before subscribe(), which dereferences the store, the environment and
  // the settings without testing them.
  models_.store = &store;
  models_.flow = &flow;
  models_.environment = &environment;
  models_.settingsStore = &settingsStore;
  models_.thumbnails = &thumbnails;
  subscribe();
  refresh(false);
}

// The Next command comes separately from the other models; until it is here, pasteNextFrom() goes
// through the Flow.
void PilePresenterModel::attach(NextCommand& next) {
  TAVILUNE_CHECK_MAIN_THREAD();
  models_.next = &next;
  subscriptions_.push_back(next.state().stream().connect(
      callbacks_.bind([this](const kit::CopyNext&) { scheduleRefresh(); })));
  refresh(false);
}

// Every change that can change the bar asks for one refresh on a later turn;
// the Flow's own moves are also noted as they happen, for the Flow's end.
void PilePresenterModel::subscribe() {
  const PasteFlowStore& store = *models_.store;
  // One callback is copied into the handlers below, so they all meet in scheduleRefresh() and
  // share its single pending turn.
  auto ask = callbacks_.bind([this] { scheduleRefresh(); });
  // Only the views and the status are compared, so a change elsewhere in the store's state asks
  // for no refresh.
  const auto views = store.state().stream().map([](const PasteFlowStore::State& s) {
    return std::pair(s.views, s.statusView);
  });
  subscriptions_.push_back(views.removeDuplicates().connect([ask](const auto&) mutable { ask(); }));
  // Neither deduplicated nor put off: a Flow switched off and on within one turn would look
  // unchanged to the later refresh, but both steps are noted here.
  subscriptions_.push_back(store.state().stream().connect(callbacks_.bind(
      [this](const PasteFlowStore::State& s) { bar_.flowEnd->noteTheFlow(s.statusView); })));
  subscriptions_.push_back(store.armingStream().connect([ask](const auto&) mutable { ask(); }));
  subscriptions_.push_back(store.plainTextStream().connect([ask](const auto&) mutable { ask(); }));
  subscriptions_.push_back(store.joinLinesStream().connect([ask](const auto&) mutable { ask(); }));
  // Of the environment, only the blocker and the tier count; other changes to it are dropped
  // before they reach the bar.
  subscriptions_.push_back(models_.environment->state()
                               .stream()
                               .map([](const kit::EnvironmentState& s) { return std::pair(s.blocker, s.tier); })
                               .removeDuplicates()
                               .connect([ask](const auto&) mutable { ask(); }));
  subscriptions_.push_back(models_.settingsStore->publishedSettings()
                               .stream()
                               .map([](const AppSettings& s) {
                                 return BarSettings{.next = s.chords[ShortcutCommand::next],
                                                    .copyFeedback = s.copyFeedbackEnabled};
                               })
                               .removeDuplicates()
                               .connect([ask](const auto&) mutable { ask(); }));
}

// Any number of changes within one turn of the main queue give one refresh,
// after all of them.
void PilePresenterModel::scheduleRefresh() {
  // The first change posts the refresh and the rest find the flag set: three changes in a turn
  // give one post, and the refresh reads the models as the third left them.
  if (refreshScheduled_) return;
  refreshScheduled_ = true;
  needs_.executor.main().post(callbacks_.bind([this] {
    // Cleared before the refresh, so a change made while it runs can schedule the next one instead
    // of being lost.
    refreshScheduled_ = false;
    refresh(true);
  }));
}

// The change is made on a copy and set once, so those who follow the state see all its fields
// change together, never a half-made state.
void PilePresenterModel::publish(const std::function<void(State&)>& change) {
  State next = state_.value();
  change(next);
  state_.set(std::move(next));
}

void PilePresenterModel::setOrigin(ui::Point origin) {
  publish([&](State& s) { s.origin = origin; });
}

void PilePresenterModel::setLifted(bool lifted) {
  publish([&](State& s) { s.isLifted = lifted; });
}

}  // namespace tavilune::app
