// The presenter's construction, its wiring to the models and the coalesced refresh.
#include "app/Interface/pile_presenter_model.h"

#include "base/check.h"

namespace tavilune::app {

PilePresenterModel::PilePresenterModel(Needs needs)
    : needs_(std::move(needs)), scroll_(needs_.metrics), pointer_(needs_.metrics) {
  TAVILUNE_CHECK(needs_.movesPieces && needs_.optionIsDown);
}

PilePresenterModel::~PilePresenterModel() = default;

double PilePresenterModel::now() const { return needs_.executor.clock().uptimeSeconds(); }

void PilePresenterModel::connect(Connections connections) {
  TAVILUNE_CHECK(connections.keyboardServiceTakesEscape && connections.onFillForward &&
                 connections.onForwardLeft);
  connections_ = std::move(connections);
}

void PilePresenterModel::checkConnected() const { TAVILUNE_CHECK(connections_.has_value()); }

void PilePresenterModel::attach(PasteFlowStore& store, FlowModel& flow, EnvironmentModel& environment,
                                SettingsStore& settingsStore, EntryThumbnails& thumbnails) {
  models_.store = &store;
  models_.flow = &flow;
  models_.environment = &environment;
  models_.settingsStore = &settingsStore;
  models_.thumbnails = &thumbnails;
}

void PilePresenterModel::attach(NextCommand& next) { models_.next = &next; }

void PilePresenterModel::subscribe() {}
void PilePresenterModel::scheduleRefresh() {}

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
