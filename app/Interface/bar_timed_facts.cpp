// The bar's timed facts and how long the bar stays.
#include "app/Interface/bar_timed_facts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Interface/flow_end_on_the_bar.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Interface/item_kind.h"
#include "ui/text.h"

namespace tavilune::app {

namespace {

// Seconds as the journal takes them: whole, or -1 for until answered.
int64_t journalSeconds(std::optional<double> seconds) {
  return seconds ? static_cast<int64_t>(std::trunc(*seconds)) : -1;
}

// The newest copy: the highest place, the first of equal places.
const core::EntryView* newest(const std::vector<core::EntryView>& views) {
  // Empty views give null, which both callers test before use. With positions 3, 7, 7 the strict
  // comparison keeps the second element.
  const core::EntryView* found = nullptr;
  for (const auto& view : views) {
    if (found == nullptr || view.position > found->position) found = &view;
  }
  return found;
}

// The deadline itself counts as over, and a change in the Flow's done count ends the fact early:
// one stored with done 4 goes once the count is 5, whatever time it had left. Facts that must
// outlive a paste, or that depend on more than this, have their own conditions in runOut.
template <class Fact>
void expire(std::optional<Fact>& fact, double now, uint64_t done) {
  if (fact && (now >= fact->until || done != fact->done)) fact.reset();
}

}  // namespace

BarTimedFacts::BarTimedFacts(BarSide& side, Hooks hooks) : side_(side), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(hooks_.refresh && hooks_.named);
}

void BarTimedFacts::copied() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const PasteFlowStore* store = side_.models.store;
  if (store == nullptr) return;
  const core::EntryView* copy = newest(store->views());
  if (copy == nullptr) return;
  // No done count is stored here, because runOut ties this fact to its copy instead: it goes as
  // soon as the copy is no longer waiting.
  justCopied_ = TimedFact<std::string>{.fact = copy->id, .until = side_.now() + side_.metrics.timing.justCopied};
  notice_.reset();
  ahead_.reset();
  offer_.reset();
  remark_.reset();
  // While the next paste is set to pass through, the reason a copy was not kept still has to
  // explain that paste, so a new copy clears it only in the other arming states.
  if (!std::holds_alternative<core::arming::PassThroughOnce>(store->state().value().arming)) {
    notKept_.reset();
  }
  hooks_.refresh(true);
}

void BarTimedFacts::hide() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!justCopied_) return;
  justCopied_.reset();
  hooks_.refresh(true);
}

// A notice leaves the other facts standing, unlike a remark, which takes the offer and the notice
// down.
void BarTimedFacts::say(const kit::NotifNotice& notice) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = side_.now();
  notice_ = TimedFact<kit::NotifNotice>{.fact = notice, .done = flowDone(), .until = at + side_.metrics.timing.notice};
  raiseShown(at + side_.metrics.timing.notice);
  // How long the notice reads, in characters as a person counts them.
  const auto words = ui::graphemeCount(notice.title) + ui::graphemeCount(notice.message);
  // Only the combined length goes to the journal, not the text: "Not pasted" with "Nothing waits."
  // records 10 + 14 = 24.
  side_.journal.record("notif.refusal", {{"words", static_cast<int64_t>(words)}});
  hooks_.refresh(true);
}

void BarTimedFacts::said(const std::string& remark) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = side_.now();
  remark_ = TimedFact<std::string>{.fact = remark, .until = at + side_.metrics.timing.remark};
  offer_.reset();
  notice_.reset();
  raiseShown(at + side_.metrics.timing.remark);
  hooks_.refresh(true);
}

void BarTimedFacts::copyNotKept(const kit::NotKept& why) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = side_.now();
  notKept_ = TimedFact<kit::NotKept>{.fact = why, .until = at + side_.metrics.timing.notice};
  // A new reason must start with the flag down. If it were still up from an earlier pass-through,
  // runOut would drop the new reason at the first refresh with no pass pending, long before its
  // time.
  reasonExplainsAPaste_ = false;
  notice_.reset();
  raiseShown(at + side_.metrics.timing.notice);
  hooks_.refresh(true);
}

void BarTimedFacts::pastedAhead(const core::FlowEntry& entry, int64_t textWaiting) {
  TAVILUNE_CHECK_MAIN_THREAD();
  const double at = side_.now();
  // The kind has to be found first, since the title is made from the preview and the kind
  // together.
  const kit::ItemKind kind = kit::KindDetector::kind(entry.kind, entry.preview, side_.detector);
  ahead_ = TimedFact<kit::PastedAhead>{
      .fact = {.item = {.id = entry.id, .kind = kind, .title = kit::KindDetector::title(entry.preview, kind)},
               .textWaiting = textWaiting},
      .done = flowDone(),
      .until = at + side_.metrics.timing.notice};
  notice_.reset();
  raiseShown(at + side_.metrics.timing.notice);
  hooks_.refresh(true);
}

void BarTimedFacts::flowCleared(int64_t count, int64_t waiting) {
  propose({kit::NotifOffer::Cleared{.count = count, .waiting = waiting}});
}

// The offer names the newest copy, so with no store or no copies nothing is proposed and no
// refresh is asked for.
void BarTimedFacts::newFlowStarted(int64_t previous) {
  if (side_.models.store == nullptr) return;
  const core::EntryView* copy = newest(side_.models.store->views());
  if (copy == nullptr) return;
  propose({kit::NotifOffer::NewFlow{.item = hooks_.named(*copy), .previous = previous}});
}

// Adds to putUp what a fresh question needs: the notice and the remark give way, then an
// announcing refresh follows. putUp by itself does neither.
void BarTimedFacts::propose(const kit::NotifOffer& offer) {
  TAVILUNE_CHECK_MAIN_THREAD();
  putUp(offer, side_.now());
  notice_.reset();
  remark_.reset();
  hooks_.refresh(true);
}

void BarTimedFacts::putUp(const kit::NotifOffer& offer, double at) {
  // Asked once and reused for the deadline and the journal, because asking can use up a kind's
  // first time: a second call could give seconds where the first gave none.
  const std::optional<double> seconds = stay(offer);
  offer_ = TimedFact<kit::NotifOffer>{
      .fact = offer, .done = flowDone(), .until = seconds ? at + *seconds : std::numeric_limits<double>::infinity()};
  // An offer without a limit must not reach raiseShown, as an infinite shownUntil could never be
  // raised past or lowered here. With at 100 and a stay of 8, the offer ends at 108 and the bar is
  // shown until at least 108.
  if (seconds) raiseShown(offer_->until);
  side_.journal.record("notif.offer", {{"name", offer.name()}});
  journalStay(offer, seconds);
}

void BarTimedFacts::journalStay(const kit::NotifOffer& offer, std::optional<double> seconds) {
  const auto kind = offer.proposalKind();
  if (!kind) return;
  side_.journal.record("proposal.stay", {{"kind", *kind}, {"seconds", journalSeconds(seconds)}});
}

// The cleared and new Flow offers take a fixed time, so they neither follow the proposal rules nor
// use up a first time. The rest are looked up by their proposal kind.
std::optional<double> BarTimedFacts::stay(const kit::NotifOffer& offer) {
  if (std::holds_alternative<kit::NotifOffer::Cleared>(offer.value) ||
      std::holds_alternative<kit::NotifOffer::NewFlow>(offer.value)) {
    return side_.metrics.timing.offer;
  }
  return stayOfKind(*offer.proposalKind());
}

std::optional<double> BarTimedFacts::stayOfKind(const std::string& kind) {
  const kit::ProposalRules rules = side_.presenter.proposalRules();
  // Tested before firstProposal, so a question held under the assistive rule leaves its kind's
  // first time unused.
  if (rules.assistive) return std::nullopt;
  // The keep-on question is never held for a first time: left unanswered, it
  // goes and the Flow ends, so later copies never join a Flow nobody kept on.
  // For the others, asking whether this is the first of its kind uses it up.
  if (kind != "keepFlowOn" && side_.presenter.firstProposal(kind)) return std::nullopt;
  return rules.seconds;
}

// Applies the same rule as the offers and journals the result, but stores no fact and leaves
// shownUntil alone; the caller keeps the time. It too can use up the kind's first time, so call it
// once for each proposal shown.
std::optional<double> BarTimedFacts::stayOfAWorkProposal(const std::string& kind) {
  const std::optional<double> seconds = stayOfKind(kind);
  side_.journal.record("proposal.stay", {{"kind", kind}, {"seconds", journalSeconds(seconds)}});
  return seconds;
}

// Refreshes only when an offer was really taken down; dropOffer clears without any refresh.
bool BarTimedFacts::dismissTheOffer() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!offer_) return false;
  offer_.reset();
  hooks_.refresh(true);
  return true;
}

bool BarTimedFacts::offerWaitsForAnAnswer() const { return offer_ && !std::isfinite(offer_->until); }

uint64_t BarTimedFacts::flowDone() const {
  return side_.models.store != nullptr ? side_.models.store->statusView().flow_done : 0;
}

// Taking the larger value lets facts overlap: with shownUntil at 110, a notice ending at 105
// leaves 110 in place.
void BarTimedFacts::raiseShown(double until) {
  side_.presenter.shownUntil = std::max(side_.presenter.shownUntil, until);
}

void BarTimedFacts::reveal() {
  raiseShown(side_.now() + side_.metrics.timing.revealed);
  hooks_.refresh(true);
}

void BarTimedFacts::extendShown(const kit::NotifState& state, double at) {
  const auto& timing = side_.metrics.timing;
  const SettingsStore* settings = side_.models.settingsStore;
  // With no settings store attached, copy feedback counts as on, so the Flow's on and off states
  // still extend the bar.
  const bool copyFeedback = settings == nullptr || settings->settings().copyFeedbackEnabled;
  const bool endedItself = side_.parts.flowEnd->endedItself();
  // No value means the state adds no time of its own and shownUntil stays as it is. That holds for
  // a keyboard state with nothing waiting, and for an all-pasted state when the Flow ended itself.
  const std::optional<double> time = std::visit(
      base::overloaded{
          [](const kit::NotifState::JustCopied&) -> std::optional<double> { return std::nullopt; },
          [](const kit::NotifState::Next&) -> std::optional<double> { return std::nullopt; },
          [&](const kit::NotifState::NotKeptNow&) -> std::optional<double> { return timing.notice; },
          [&](const kit::NotifState::Keyboard& k) -> std::optional<double> {
            return k.waiting > 0 ? std::optional(timing.notice) : std::nullopt;
          },
          [&](const kit::NotifState::Notice&) -> std::optional<double> { return timing.notice; },
          [&](const kit::NotifState::Ahead&) -> std::optional<double> { return timing.notice; },
          [&](const kit::NotifState::Offer&) -> std::optional<double> { return timing.offer; },
          [&](const kit::NotifState::AllPasted&) -> std::optional<double> {
            return endedItself ? std::nullopt : std::optional(timing.allPasted);
          },
          [&](const kit::NotifState::FlowOff&) -> std::optional<double> {
            return copyFeedback ? std::optional(timing.flowChanged) : std::nullopt;
          },
          [&](const kit::NotifState::FlowOn&) -> std::optional<double> {
            return copyFeedback ? std::optional(timing.flowChanged) : std::nullopt;
          },
      },
      state.value);
  if (time) raiseShown(at + *time);
}

// Needs an attached store, which it dereferences untested. Run it before tell and deadlines, which
// report whatever is still set without checking the time.
void BarTimedFacts::runOut(const std::vector<const core::EntryView*>& views,
                           const std::vector<const core::EntryView*>& waiting, const core::FlowStatusView& status,
                           bool passesOnce, double at) {
  const PasteFlowStore& store = *side_.models.store;
  if (justCopied_ && (at >= justCopied_->until ||
                      std::none_of(waiting.begin(), waiting.end(),
                                   [&](const auto* view) { return view->id == justCopied_->fact; }))) {
    justCopied_.reset();
  }
  expire(notice_, at, status.flow_done);
  expire(ahead_, at, status.flow_done);
  if (remark_ && at >= remark_->until) remark_.reset();
  if (offer_) {
    // An offer held until answered has an infinite deadline, so its time test always passes and
    // only the other conditions can end it here.
    const bool stays = std::visit(
        base::overloaded{
            [&](const kit::NotifOffer::KeepFlowOn&) { return at < offer_->until; },
            [&](const kit::NotifOffer::Cleared&) {
              return store.previousFlow().has_value() && at < offer_->until && status.flow_done == offer_->done;
            },
            [&](const kit::NotifOffer::NewFlow&) {
              return store.previousFlow().has_value() && at < offer_->until && status.flow_done == offer_->done;
            },
            [&](const auto&) {
              // The offer must still be about the last copy, both among those waiting and among
              // all views. If it concerns B in A, B and then C arrives, C is last and the offer
              // goes. The empty test comes first because back() on an empty vector is undefined.
              const auto copy = offer_->fact.copyID();
              return !waiting.empty() && copy == waiting.back()->id && copy == views.back()->id &&
                     status.flow_done == offer_->done && status.enabled &&
                     side_.presenter.proposalRules().isOn && at < offer_->until;
            },
        },
        offer_->fact.value);
    if (!stays) offer_.reset();
  }

  // A copy not kept stays while the next ⌘V passes through, and goes once it did.
  if (notKept_) {
    // The deadline is not consulted while a pass is pending. A reason due to end at 108 survives a
    // refresh at 110 if the pass still waits, then goes at the first refresh after it is used.
    if (passesOnce) {
      reasonExplainsAPaste_ = true;
    } else if (reasonExplainsAPaste_ || at >= notKept_->until) {
      notKept_.reset();
    }
  }
  // Also covers a reason cleared by copied, which leaves the flag untouched.
  if (!notKept_) reasonExplainsAPaste_ = false;
}

// The just-copied fact holds only an id, so the copy is looked up again and left untold if it is
// not among the views. The offer and the remark are not told here; they are read through their
// accessors.
void BarTimedFacts::tell(kit::NotifFacts& facts, const std::vector<const core::EntryView*>& views) {
  if (justCopied_) {
    const auto copy = std::find_if(views.begin(), views.end(),
                                   [&](const auto* view) { return view->id == justCopied_->fact; });
    if (copy != views.end()) facts.justCopied = hooks_.named(**copy);
  }
  if (notKept_) facts.notKept = notKept_->fact;
  if (notice_) facts.notice = notice_->fact;
  if (ahead_) facts.pastedAhead = ahead_->fact;
}

// Times are given as stored: an offer waiting for its answer yields infinity, not none, and a
// reason kept for a pending pass can yield a time already past.
std::vector<std::optional<double>> BarTimedFacts::deadlines() const {
  return {
      justCopied_ ? std::optional(justCopied_->until) : std::nullopt,
      notice_ ? std::optional(notice_->until) : std::nullopt,
      notKept_ ? std::optional(notKept_->until) : std::nullopt,
      ahead_ ? std::optional(ahead_->until) : std::nullopt,
      offer_ ? std::optional(offer_->until) : std::nullopt,
      remark_ ? std::optional(remark_->until) : std::nullopt,
  };
}

}  // namespace tavilune::app
