// Looking at the front window between fills: a while after another
// application comes to the front or a copy arrives, the window is read once
// for its remembered forms. Every read, the front window's too, is awaited,
// never done on the main thread's own time; since anything may have changed
// meanwhile, what allows a look and the window's key are checked again
// before the read counts.
#include "app/Features/remembered_forms.h"

#include <chrono>
#include <cmath>
#include <cstdint>

#include "app/Features/flow_model.h"
#include "app/Features/waiting_form_copies.h"
#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

namespace {

// A cut to whole points; a frame that is no number gives the smallest integer,
// which no real window has.
int64_t whole(double value) {
  if (!std::isfinite(value)) return INT64_MIN;
  return static_cast<int64_t>(std::trunc(value));
}

// Every end of a look that found a window lets the reader's elements go,
// unless a later look has taken the reader meanwhile: forgetting then would
// supersede the later look's own reads.
struct ForgetsOnEnd {
  kit::FormReading& reader;
  const uint64_t& latest;
  uint64_t number;
  ~ForgetsOnEnd() {
    if (number == latest) reader.forget();
  }
};

}  // namespace

void RememberedForms::lookSoon(const std::string& reason) {
  looking_.invalidate();
  if (needs_.forms.forms().value().empty()) return;
  looking_ = needs_.executor.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(lookDelay)),
      callbacks_.bind([this, reason] { tasks_.spawn(look(reason, ++looks_)); }));
}

bool RememberedForms::mayLook() const {
  if (proposalsOff()) return false;
  if (needs_.forms.forms().value().empty()) return false;
  if (!needs_.store.isOn()) return false;
  if (needs_.destinations.phase.value() != DestinationModel::Phase::idle) return false;
  if (!needs_.accessibilityGranted()) return false;
  if (needs_.flow.state().value().batch) return false;
  if (WaitingFormCopies::views(needs_.store).empty()) return false;
  // "Remember this form?" is never interrupted by a look.
  return !(proposal_ && std::holds_alternative<Proposal::Remember>(proposal_->what));
}

std::string RememberedForms::lookKey(const kit::FormWindow& window, const std::vector<core::EntryView>& views) const {
  const ui::Rect& frame = window.frame;
  std::string key = std::to_string(window.processID) + "|" + std::to_string(whole(frame.x)) + "," +
                    std::to_string(whole(frame.y)) + "," + std::to_string(whole(frame.width)) + "," +
                    std::to_string(whole(frame.height)) + "|";
  for (std::size_t n = 0; n < views.size(); ++n) key += (n == 0 ? "" : ",") + views[n].id;
  return key;
}

platform::Task<void> RememberedForms::look(std::string reason, uint64_t number) {
  if (!mayLook()) co_return;
  kit::FormReading& reader = *needs_.reader;
  platform::Task<std::optional<kit::FormWindow>> finding = reader.awaitFrontWindow();
  const std::optional<kit::FormWindow> window = co_await std::move(finding);
  // The read took its time: a later look, which has the reader now, or a fill may have come.
  if (number != looks_) co_return;
  if (!mayLook()) {
    if (window && needs_.destinations.phase.value() == DestinationModel::Phase::idle) reader.forget();
    co_return;
  }
  // A plan proposed for one window never stays over another application's;
  // a read that did not answer does not say which one is in front.
  if (const auto* shown = proposal_ ? std::get_if<Proposal::Recognized>(&proposal_->what) : nullptr) {
    if (window && window->processID != shown->processID) drop("notThisWindow");
  }
  if (!window) co_return;
  const ForgetsOnEnd forgets{.reader = reader, .latest = looks_, .number = number};
  if (needs_.forms.forms(window->bundleID).empty()) co_return;
  if (slowApps_.contains(window->bundleID)) co_return;
  const std::string key = lookKey(*window, WaitingFormCopies::views(needs_.store));
  if (key == lastLook_) co_return;
  lastLook_ = key;

  platform::Task<std::optional<std::vector<kit::FormField>>> walking = reader.fields(*window);
  const std::optional<std::vector<kit::FormField>> fields = co_await std::move(walking);
  const kit::FormReadStats read = reader.lastRead();
  const auto ms = static_cast<int64_t>(read.milliseconds);
  const bool answered = fields && !fields->empty();
  // A slow application is given up by the look that read it, overtaken or not.
  if (answered && ms > readLimitMs && slowApps_.insert(window->bundleID).second) {
    needs_.journal.record("forms.look.givenUp", {{"ms", ms}, {"elements", static_cast<int64_t>(read.elements)}});
  }
  if (number != looks_) co_return;  // a later look took this one's place
  if (!answered) {
    needs_.journal.record("forms.look", {{"reason", reason}, {"fields", int64_t{0}}, {"ms", ms}, {"found", "unread"}});
    co_return;
  }
  // The read took its time: the person may have moved on.
  if (!mayLook()) co_return;
  platform::Task<std::optional<kit::FormWindow>> checking = reader.awaitFrontWindow();
  const std::optional<kit::FormWindow> still = co_await std::move(checking);
  if (number != looks_ || !mayLook()) co_return;
  if (!still || lookKey(*still, WaitingFormCopies::views(needs_.store)) != key) co_return;

  const kit::FormRecognition recognition =
      kit::FormMemory::recognize(*fields, window->bundleID, needs_.forms.forms().value());
  recognizedByTheLook(recognition, *window, reason, static_cast<int>(fields->size()), ms);
}

void RememberedForms::recognizedByTheLook(const kit::FormRecognition& recognition, const kit::FormWindow& window,
                                          const std::string& reason, int fields, int64_t ms) {
  const std::vector<kit::Journal::Field> seen{
      {"reason", reason}, {"fields", static_cast<int64_t>(fields)}, {"ms", ms}};
  if (const auto* same = std::get_if<kit::FormRecognition::Same>(&recognition.value)) {
    const kit::RememberedPlan plan = kit::FormMemory::plan(same->record, same->fieldIDs, values(waitingCopies()), {});
    std::vector<kit::Journal::Field> event = seen;
    event.insert(event.end(), {{"found", "same"},
                               {"toFill", static_cast<int64_t>(plan.pairings.size())},
                               {"stillToCopy", static_cast<int64_t>(plan.missing.size())}});
    needs_.journal.record("forms.look", event);
    if (plan.pairings.empty()) return;
    const int forYou = static_cast<int>(same->record.fields.size() - same->record.filled().size());
    propose(Proposal::Recognized{.formID = same->record.id, .processID = window.processID},
            kit::FormMemory::ProposalKind::recognized,
            {kit::FormsSay::Recognized{.name = same->record.name,
                                       .toFill = static_cast<int>(plan.pairings.size()),
                                       .stillToCopy = static_cast<int>(plan.missing.size()),
                                       .forYou = forYou}});
    return;
  }
  if (const auto* changed = std::get_if<kit::FormRecognition::Changed>(&recognition.value)) {
    std::vector<kit::Journal::Field> event = seen;
    event.insert(event.end(), {{"found", "changed"},
                               {"gone", static_cast<int64_t>(changed->gone)},
                               {"new", static_cast<int64_t>(changed->new_)}});
    needs_.journal.record("forms.look", event);
    if (!saidChanged_.insert(changed->record.id).second) return;
    propose(Proposal::Changed{.formID = changed->record.id, .processID = window.processID},
            kit::FormMemory::ProposalKind::changed,
            {kit::FormsSay::Changed{.name = changed->record.name, .gone = changed->gone, .new_ = changed->new_}});
    return;
  }
  std::vector<kit::Journal::Field> event = seen;
  event.push_back({"found", "none"});
  needs_.journal.record("forms.look", event);
  if (proposal_ && std::holds_alternative<Proposal::Recognized>(proposal_->what)) drop("notThisWindow");
}

}  // namespace tavilune::app
