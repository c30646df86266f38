// What the Flow controller and the features have the bar say, and its offers.
#include <algorithm>
#include <cmath>

#include "app/Interface/pile_presenter_model.h"
#include "app/Services/paste_flow_store.h"
#include "base/main_thread.h"
#include "kit/Interface/item_kind.h"
#include "ui/text.h"

namespace tavilune::app {

namespace {

// Seconds as the journal takes them: whole, or -1 for until answered.
int64_t journalSeconds(std::optional<double> seconds) {
  // Rounds toward zero, so a stay of 6.9 seconds is journalled as 6.
  return seconds ? static_cast<int64_t>(std::trunc(*seconds)) : -1;
}

// The newest copy: the highest place, the first of equal places.
const core::EntryView* newest(const std::vector<core::EntryView>& views) {
  const core::EntryView* found = nullptr;
  for (const auto& view : views) {
    // The strict comparison keeps the earlier of two equal places: positions 3, 7, 7 give the
    // second view. The pointer leads into the caller's vector, so it holds only while that vector
    // lives unchanged.
    if (found == nullptr || view.position > found->position) found = &view;
  }
  return found;
}

}  // namespace

// None of the arguments are read: the copy is looked up in the store, and with no store or no
// copies nothing changes.
void PilePresenterModel::show(int64_t, int64_t, const std::string&, const std::optional<std::string>&,
                              std::optional<int64_t>, std::shared_ptr<const platform::Image>,
                              std::optional<int64_t>) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (models_.store == nullptr) return;
  const core::EntryView* copy = newest(models_.store->views());
  if (copy == nullptr) return;
  justCopied_ = TimedFact<std::string>{.fact = copy->id, .until = now() + needs_.metrics.timing.justCopied};
  notice_.reset();
  ahead_.reset();
  offer_.reset();
  remark_.reset();
  // While the store is armed with PassThroughOnce, the reason a copy was not kept outlives the
  // next copy shown; in any other arming it goes with the rest.
  if (!std::holds_alternative<core::arming::PassThroughOnce>(models_.store->state().value().arming)) {
    notKept_.reset();
  }
  refresh(true);
}

void PilePresenterModel::hide() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!justCopied_) return;
  justCopied_.reset();
  refresh(true);
}

void PilePresenterModel::say(const kit::NotifNotice& notice, int64_t, int64_t) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = now();
  notice_ = TimedFact<kit::NotifNotice>{.fact = notice, .done = flowDone(), .until = at + needs_.metrics.timing.notice};
  // Never moved back: with shownUntil at 110, a notice ending at 106 leaves it at 110.
  shownUntil = std::max(shownUntil, at + needs_.metrics.timing.notice);
  // How long the notice reads, in characters as a person counts them.
  const auto words = ui::graphemeCount(notice.title) + ui::graphemeCount(notice.message);
  // Only the summed length is journalled, not the text: a title of 5 characters and a message of
  // 20 give 25 under "words".
  needs_.journal.record("notif.refusal", {{"words", static_cast<int64_t>(words)}});
  refresh(true);
}

void PilePresenterModel::said(const std::string& remark) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = now();
  remark_ = TimedFact<std::string>{.fact = remark, .until = at + needs_.metrics.timing.remark};
  offer_.reset();
  notice_.reset();
  shownUntil = std::max(shownUntil, at + needs_.metrics.timing.remark);
  refresh(true);
}

void PilePresenterModel::copyNotKept(const kit::NotKept& why) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = now();
  notKept_ = TimedFact<kit::NotKept>{.fact = why, .until = at + needs_.metrics.timing.notice};
  reasonExplainsAPaste_ = false;
  notice_.reset();
  shownUntil = std::max(shownUntil, at + needs_.metrics.timing.notice);
  refresh(true);
}

void PilePresenterModel::allPasted() { refresh(true); }

void PilePresenterModel::pastedAhead(const core::FlowEntry& entry, int64_t textWaiting) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = now();
  // The kind comes first because the title is derived from it. Both are worked out here from a
  // FlowEntry, whereas item() takes an EntryView and keeps the names it finds.
  const kit::ItemKind kind = kit::KindDetector::kind(entry.kind, entry.preview, needs_.detector);
  ahead_ = TimedFact<kit::PastedAhead>{
      .fact = {.item = {.id = entry.id, .kind = kind, .title = kit::KindDetector::title(entry.preview, kind)},
               .textWaiting = textWaiting},
      .done = flowDone(),
      .until = at + needs_.metrics.timing.notice};
  notice_.reset();
  shownUntil = std::max(shownUntil, at + needs_.metrics.timing.notice);
  refresh(true);
}

void PilePresenterModel::flowCleared(int64_t count, int64_t waiting) {
  propose({kit::NotifOffer::Cleared{.count = count, .waiting = waiting}});
}

void PilePresenterModel::newFlowStarted(int64_t previous) {
  if (models_.store == nullptr) return;
  const core::EntryView* copy = newest(models_.store->views());
  if (copy == nullptr) return;
  propose({kit::NotifOffer::NewFlow{.item = item(*copy), .previous = previous}});
}

void PilePresenterModel::offer(const kit::ItemsOffer& offer) { propose({offer}); }
void PilePresenterModel::offer(const kit::RecordsOffer& offer) { propose({offer}); }

void PilePresenterModel::propose(const kit::NotifOffer& offer) {
  TAVILUNE_CHECK_MAIN_THREAD();
  putUp(offer, now());
  notice_.reset();
  remark_.reset();
  refresh(true);
}

// Sets the fact and journals it, but neither clears the other facts nor refreshes; propose() does
// both after it.
void PilePresenterModel::putUp(const kit::NotifOffer& offer, double at) {
  // Asked once and handed to journalStay(), because asking can use up the first time of a kind,
  // and a second call could then give another answer.
  const std::optional<double> seconds = stay(offer);
  offer_ = TimedFact<kit::NotifOffer>{
      .fact = offer, .done = flowDone(), .until = seconds ? at + *seconds : std::numeric_limits<double>::infinity()};
  // An offer without an end has an infinite until, which would pin shownUntil for good, so only
  // timed offers extend it.
  if (seconds) shownUntil = std::max(shownUntil, offer_->until);
  needs_.journal.record("notif.offer", {{"name", offer.name()}});
  journalStay(offer, seconds);
}

void PilePresenterModel::journalStay(const kit::NotifOffer& offer, std::optional<double> seconds) {
  const auto kind = offer.proposalKind();
  if (!kind) return;
  needs_.journal.record("proposal.stay", {{"kind", *kind}, {"seconds", journalSeconds(seconds)}});
}

std::optional<double> PilePresenterModel::stay(const kit::NotifOffer& offer) {
  if (std::holds_alternative<kit::NotifOffer::Cleared>(offer.value) ||
      std::holds_alternative<kit::NotifOffer::NewFlow>(offer.value)) {
    return needs_.metrics.timing.offer;
  }
  // The kind is taken without a check, so an alternative with no proposalKind() has to be answered
  // by the branch above.
  return stayOfKind(*offer.proposalKind());
}

std::optional<double> PilePresenterModel::stayOfKind(const std::string& kind) {
  const kit::ProposalRules rules = proposalRules();
  // Returns before firstProposal() is asked, so an assistive stay does not use up the first time
  // of its kind.
  if (rules.assistive) return std::nullopt;
  // The keep-on question is never held for a first time: left unanswered, it
  // goes and the Flow ends, so later copies never join a Flow nobody kept on.
  // For the others, asking whether this is the first of its kind uses it up.
  if (kind != "keepFlowOn" && firstProposal(kind)) return std::nullopt;
  return rules.seconds;
}

// Journals the same record as journalStay(), but for a kind given by name and with no offer put
// up; the caller gets the seconds to apply.
std::optional<double> PilePresenterModel::stayOfAWorkProposal(const std::string& kind) {
  const std::optional<double> seconds = stayOfKind(kind);
  needs_.journal.record("proposal.stay", {{"kind", kind}, {"seconds", journalSeconds(seconds)}});
  return seconds;
}

bool PilePresenterModel::dismissTheOffer() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!offer_) return false;
  offer_.reset();
  refresh(true);
  return true;
}

void PilePresenterModel::setFormSays(std::optional<kit::FormNotif> says) {
  formSays_ = std::move(says);
  tellTheTapAboutEscape();
  refresh(true);
}

// Unlike the form's and the forward's words, these do not lead to telling the tap about Escape.
void PilePresenterModel::setWorkSays(std::optional<kit::FormNotif> says) {
  workSays_ = std::move(says);
  refresh(true);
}

void PilePresenterModel::setForwardSays(std::optional<kit::FormNotif> says) {
  forwardSays_ = std::move(says);
  tellTheTapAboutEscape();
  refresh(true);
}

// The value at the moment a notice, an offer or a paste ahead is made goes into its done field;
// without a store it is 0.
uint64_t PilePresenterModel::flowDone() const {
  return models_.store != nullptr ? models_.store->statusView().flow_done : 0;
}

}  // namespace tavilune::app
