// The controller's wiring, the settings' calls and the one proposal it keeps
// on the bar. The bar's work line is shared with Paste What Fits through the
// work slot: this side clears it only while the line is its own, and every
// line said or dropped counts `generation` up, so an older timer does nothing.
#include "app/Features/remembered_forms.h"

#include <chrono>

#include "app/Features/flow_model.h"
#include "app/Features/waiting_form_copies.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

namespace {

std::vector<RememberedFormRow> rowsOf(const std::vector<kit::RememberedFormRecord>& records) {
  std::vector<RememberedFormRow> rows;
  rows.reserve(records.size());
  for (const auto& record : records) rows.push_back(RememberedForms::rowOf(record));
  return rows;
}

template <class Case, class Variant>
const Case* proposalAbout(const std::optional<Variant>& proposal) {
  return proposal ? std::get_if<Case>(&proposal->what) : nullptr;
}

}  // namespace

bool RememberedForms::asksAfter(const std::string& reason) {
  return reason == "undoOver" || reason == "body" || reason == "time" || reason == "formGone" ||
         reason == "windowClosed";
}

RememberedForms::RememberedForms(Needs needs)
    : needs_(std::move(needs)), rows_(rowsOf(needs_.forms.forms().value())), tasks_(needs_.executor) {
  DestinationModel& mode = needs_.destinations;
  mode.setMatcher(this);
  mode.setHooks(DestinationHooks{
      .recognizes = callbacks_.bindOr(std::optional<std::vector<kit::FormField>>{},
                                      [this](const std::vector<kit::FormField>& fields,
                                             const kit::FormWindow& window) { return recognize(fields, window); }),
      .planSays = callbacks_.bindOr(std::optional<kit::NotifContent>{},
                                    [this](const kit::NotifContent& own, int toFill, int forYou) {
                                      return planSays(own, toFill, forYou);
                                    }),
      .stillToCopy = callbacks_.bindOr(std::optional<kit::ItemKind>{},
                                       [this](const std::string& fieldID) { return stillToCopy(fieldID); }),
      .onFilled = callbacks_.bind([this](const FormFilled& form) { filled(form); }),
      .onLeft = callbacks_.bind([this](const std::string& reason) { left(reason); }),
  });
  needs_.slot.onReplaced(WorkSlot::Owner::forms, callbacks_.bind([this] { replaced(); }));
  needs_.forms.onNotSaved(callbacks_.bind([this] { say({kit::FormsSay::NotSaved{}}); }));
  cancellables_.push_back(needs_.forms.forms().changes().connect(
      callbacks_.bind([this](const std::vector<kit::RememberedFormRecord>& records) { rows_ = rowsOf(records); })));
  cancellables_.push_back(needs_.store.state()
                              .changes()
                              .map([](const PasteFlowStore::State& s) { return s.statusView; })
                              .sink(needs_.executor,
                                    callbacks_.bind([this](const core::FlowStatusView&) { flowChanged(); })));
  cancellables_.push_back(mode.phase.changes().connect(callbacks_.bind([this](const DestinationModel::Phase& p) {
    if (p != DestinationModel::Phase::idle) drop("destination");
  })));
  cancellables_.push_back(needs_.workspace.observeActivation(
      callbacks_.bind([this](const std::optional<platform::RunningApplication>&) { lookSoon("front"); })));
}

RememberedForms::~RememberedForms() {
  needs_.destinations.setMatcher(nullptr);
  needs_.destinations.setHooks({});
}

RememberedFormRow RememberedForms::rowOf(const kit::RememberedFormRecord& record) {
  RememberedFormRow row{.id = record.id, .name = record.name, .appName = record.appName,
                        .holds = kit::FormMemory::holds(record)};
  for (const auto& field : record.fields) {
    row.fields.push_back(field.fingerprint.name().value_or(std::string()));
  }
  return row;
}

void RememberedForms::rename(const std::string& id, const std::string& name) {
  needs_.forms.rename(id, name);
}

void RememberedForms::forget(const std::string& given) {
  // The id may be a settings row's own, which the store's change replaces.
  const std::string id = given;
  needs_.forms.forget(id);
  const auto* recognized = proposalAbout<Proposal::Recognized>(proposal_);
  const auto* changed = proposalAbout<Proposal::Changed>(proposal_);
  if ((recognized && recognized->formID == id) || (changed && changed->formID == id)) drop("forgotten");
  lastLook_.clear();
}

void RememberedForms::forgetAll() {
  needs_.forms.forgetAll();
  if (proposal_ && !std::holds_alternative<Proposal::Remember>(proposal_->what)) drop("forgotten");
  asked_.clear();
  saidChanged_.clear();
  lastLook_.clear();
}

bool RememberedForms::proposalsOff() const {
  return needs_.notif != nullptr && !needs_.notif->proposalRules().isOn;
}

void RememberedForms::proposalSettingsChanged() {
  if (!proposalsOff() || !proposal_) return;
  if (std::holds_alternative<Proposal::Said>(proposal_->what)) return;
  drop("proposalsOff");
}

std::vector<kit::FormCopy> RememberedForms::waitingCopies() const {
  return WaitingFormCopies::of(needs_.store);
}

int64_t RememberedForms::entries() const {
  return static_cast<int64_t>(needs_.store.views().size());
}

uint64_t RememberedForms::flowDone() const {
  return needs_.store.statusView().flow_done;
}

void RememberedForms::propose(decltype(Proposal::what) what, std::string_view kind, const kit::FormsSay& say) {
  timer_.invalidate();
  ++generation_;
  proposal_ = Proposal{.what = std::move(what), .done = flowDone(), .copies = entries()};
  if (needs_.notif == nullptr) return;
  show(say, true);
  if (const std::optional<double> stay = needs_.notif->stayOfAWorkProposal(std::string(kind))) endLater(*stay);
}

void RememberedForms::show(const kit::FormsSay& say, bool answers) {
  kit::FormNotif line{
      .content = kit::NotifContent::forms(say, kit::PileMetrics::standard(), needs_.measurer)};
  if (answers) line.answer = callbacks_.bind([this] { answer(); });
  needs_.slot.set(WorkSlot::Owner::forms, std::move(line));
  needs_.notif->refresh(true);
}

void RememberedForms::answer() {
  if (!proposal_) return;
  if (std::holds_alternative<Proposal::Said>(proposal_->what)) return;
  if (auto* remember = std::get_if<Proposal::Remember>(&proposal_->what)) {
    Proposal::Remember taken = std::move(*remember);
    // A changed form takes the old record's place in one step, its name kept.
    const kit::RememberedFormRecord stored = taken.replaces
                                                 ? needs_.forms.remember(std::move(taken.record), *taken.replaces)
                                                 : needs_.forms.remember(std::move(taken.record));
    say({kit::FormsSay::Remembered{.name = stored.name}});
    return;
  }
  drop("answered");
  lastLook_.clear();
  needs_.destinations.handleShortcut();
}

// A line that asks nothing, for the bar's notice time.
void RememberedForms::say(const kit::FormsSay& said) {
  timer_.invalidate();
  ++generation_;
  proposal_ = Proposal{.what = Proposal::Said{}, .done = flowDone(), .copies = entries()};
  if (needs_.notif == nullptr) return;
  show(said, false);
  endLater(kit::PileMetrics::standard().timing.notice);
}

void RememberedForms::drop(std::string_view reason) {
  timer_.invalidate();
  if (!proposal_) return;
  needs_.journal.record("forms.proposal.left", {{"reason", reason}});
  proposal_.reset();
  ++generation_;
  if (needs_.notif != nullptr && needs_.slot.clear(WorkSlot::Owner::forms)) needs_.notif->refresh(true);
}

// Paste What Fits' line took the slot: the proposal ends, the bar is theirs.
void RememberedForms::replaced() {
  timer_.invalidate();
  if (!proposal_) return;
  needs_.journal.record("forms.proposal.left", {{"reason", "replaced"}});
  proposal_.reset();
  ++generation_;
}

void RememberedForms::endLater(double seconds) {
  timer_.invalidate();
  const uint64_t noted = generation_;
  timer_ = needs_.executor.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)),
      callbacks_.bind([this, noted] {
        if (generation_ == noted) drop("time");
      }));
}

void RememberedForms::flowChanged() {
  if (proposal_ && (flowDone() != proposal_->done || entries() != proposal_->copies || !needs_.store.isOn())) {
    drop("flowChanged");
  }
  const int64_t count = entries();
  if (count > copiesSeen_) lookSoon("copy");
  copiesSeen_ = count;
}

}  // namespace tavilune::app
