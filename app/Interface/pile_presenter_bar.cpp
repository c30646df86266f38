// The bar's refresh: the facts it says, how long it stays, its timer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>

#include "app/Features/destination_model.h"
#include "app/Features/entry_thumbnails.h"
#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/main_thread.h"
#include "base/overloaded.h"

namespace tavilune::app {

namespace {

bool waits(const core::EntryView& view) { return !view.consumed && !view.skipped; }

template <class Fact>
void expire(std::optional<Fact>& fact, double now, uint64_t done) {
  if (fact && (now >= fact->until || done != fact->done)) fact.reset();
}

}  // namespace

void PilePresenterModel::refresh(bool announcing) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (models_.store == nullptr) return;
  checkConnected();
  ++refreshes_;
  const PasteFlowStore& store = *models_.store;
  const double at = now();

  const PasteFlowStore::State& flowState = store.state().value();
  const auto views = inFlowOrder(flowState.views);
  std::vector<const core::EntryView*> waiting;
  for (const auto* view : views) {
    if (waits(*view)) waiting.push_back(view);
  }
  const core::ArmingKind& arming = flowState.arming;
  const core::FlowStatusView& status = flowState.statusView;

  // The caches keep only the copies still in the Flow.
  if (named_.size() != views.size()) {
    std::set<std::string> ids;
    for (const auto* view : views) ids.insert(view->id);
    std::erase_if(named_, [&](const auto& entry) { return !ids.contains(entry.first); });
    keepFindableOnly([&](const std::string& id) { return named_.contains(id); });
  }
  // A copy is named once, as it joins, even when many join in one turn: the
  // data detector is slow, and opening the pile should only lay it out. Once
  // every copy is named, the sizes match and a refresh looks no further.
  if (named_.size() != views.size()) {
    for (const auto* view : views) (void)item(*view);
  }

  // The timed facts that ran out.
  if (justCopied_ && (at >= justCopied_->until ||
                      std::none_of(waiting.begin(), waiting.end(),
                                   [&](const auto* view) { return view->id == justCopied_->fact; }))) {
    justCopied_.reset();
  }
  expire(notice_, at, status.flow_done);
  expire(ahead_, at, status.flow_done);
  if (remark_ && at >= remark_->until) remark_.reset();
  if (offer_) {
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
              const auto copy = offer_->fact.copyID();
              return !waiting.empty() && copy == waiting.back()->id && copy == views.back()->id &&
                     status.flow_done == offer_->done && status.enabled && proposalRules().isOn &&
                     at < offer_->until;
            },
        },
        offer_->fact.value);
    if (!stays) offer_.reset();
  }

  // The tier words.
  kit::TierWords words;
  words.tier = models_.environment != nullptr ? models_.environment->state().value().tier : kit::Tier(kit::Tier::commandV);
  if (words.tier == kit::Tier::copyNext || words.tier == kit::Tier::nextPastes) words.nextChord = needs_.nextChord();
  if (models_.next != nullptr) words.handedID = models_.next->handedID();

  // A copy not kept stays while the next ⌘V passes through, and goes once it did.
  const bool passesOnce =
      std::holds_alternative<core::arming::PassThroughOnce>(arming) && words.tier == kit::Tier::commandV;
  if (notKept_) {
    if (passesOnce) {
      reasonExplainsAPaste_ = true;
    } else if (reasonExplainsAPaste_ || at >= notKept_->until) {
      notKept_.reset();
    }
  }
  if (!notKept_) reasonExplainsAPaste_ = false;

  kit::NotifFacts facts;
  facts.flowOn = status.enabled;
  facts.waiting = static_cast<int64_t>(waiting.size());
  facts.total = static_cast<int64_t>(std::max<uint64_t>(views.size(), status.flow_total));
  const auto* repeat = std::get_if<core::arming::Repeat>(&arming);
  const auto repeated = repeat == nullptr ? views.end()
                                          : std::find_if(views.begin(), views.end(),
                                                         [&](const auto* view) { return view->id == repeat->id; });
  if (repeated != views.end()) {
    facts.next = item(**repeated);
    facts.repeats = true;
  } else if (!waiting.empty()) {
    facts.next = item(*waiting.front());
  }
  if (justCopied_) {
    const auto copy = std::find_if(views.begin(), views.end(),
                                   [&](const auto* view) { return view->id == justCopied_->fact; });
    if (copy != views.end()) facts.justCopied = item(**copy);
  }
  facts.passesOnce = passesOnce;
  if (notKept_) facts.notKept = notKept_->fact;
  if (models_.environment != nullptr) facts.blocker = models_.environment->state().value().blocker;
  if (notice_) facts.notice = notice_->fact;
  if (ahead_) facts.pastedAhead = ahead_->fact;

  // The end of the Flow; when it turned the Flow off, everything again.
  const bool over = facts.total > 0 && facts.waiting == 0 && !facts.repeats && !formSays_ && !forwardSays_ &&
                    !connections_->destinations.holdsTheFlowsEnd();
  const bool wasOn = store.isOn();
  followTheEndOfTheFlow(over, wasOn, announcing, at);
  if (store.isOn() != wasOn) {
    refresh(announcing);
    return;
  }
  if (offer_) facts.offer = offer_->fact;
  facts.endedItself = endedItself_;

  kit::NotifExtras extras;
  extras.tags = kit::NotifExtras::tagsFor(flowState.plainText, flowState.joinLines,
                                          models_.flow != nullptr && models_.flow->wearsThenTab());
  if (remark_) extras.remark = remark_->fact;

  const kit::NotifState notif = kit::NotifState::reduce(facts);
  kit::MenuBarKey key = kit::MenuBarKey::from(facts);
  key.filled = key.filled && words.tier == kit::Tier::commandV;
  if (key.filled != menuBarKey.value().filled || key.count != menuBarKey.value().count) menuBarKey.set(key);

  kit::RecordsBoard board = models_.flow != nullptr ? models_.flow->recordsBoard() : kit::RecordsBoard{};
  const std::optional<kit::FormNotif>& saying = formSays_ ? formSays_ : forwardSays_ ? forwardSays_ : workSays_;
  const std::optional<kit::NotifContent> sayingContent =
      saying ? std::optional(saying->content) : std::nullopt;

  const State& shown = state_.value();
  const bool unchanged = notif == shown.notif && extras == extras_ && board == records_ && words == tierWords_ &&
                         sayingContent == formShown_;
  if (!unchanged) {
    if (announcing && !(notif == shown.notif)) extendShown(notif, at);
    extras_ = extras;
    records_ = std::move(board);
    tierWords_ = words;
    formShown_ = sayingContent;
    State next = shown;
    next.notif = notif;
    if (sayingContent) {
      next.content = *sayingContent;
    } else {
      const auto* all = std::get_if<kit::NotifState::AllPasted>(&notif.value);
      next.content = tierWords_.notif(kit::NotifContent::of(notif, extras_, records_, facts.repeats, needs_.detector),
                                      all != nullptr ? std::optional(all->count) : std::nullopt);
    }
    next.layout = kit::NotifLayout::fit(next.content, needs_.metrics, std::nullopt, needs_.measurer);
    next.picture = nullptr;
    if (next.content.itemID && models_.thumbnails != nullptr) {
      const auto copy = std::find_if(views.begin(), views.end(),
                                     [&](const auto* view) { return view->id == *next.content.itemID; });
      if (copy != views.end() && (*copy)->kind == "image") next.picture = models_.thumbnails->image(**copy);
    }
    next.animation = std::nullopt;
    state_.set(std::move(next));
  }

  // Whether the bar shows.
  const bool copyFeedback =
      models_.settingsStore == nullptr || models_.settingsStore->settings().copyFeedbackEnabled;
  const bool byRule = (copyFeedback && status.enabled && !waiting.empty()) || pileState != PileState::closed ||
                      saying.has_value() || (offer_ && !std::isfinite(offer_->until));
  const bool isShown = byRule || shownUntil > at;
  if (isShown != state_.value().isShown) publish([&](State& s) { s.isShown = isShown; });

  const std::optional<double> keyDeadline = followTheYesKey(isShown, at);

  std::vector<std::optional<double>> deadlines{
      justCopied_ ? std::optional(justCopied_->until) : std::nullopt,
      notice_ ? std::optional(notice_->until) : std::nullopt,
      notKept_ ? std::optional(notKept_->until) : std::nullopt,
      ahead_ ? std::optional(ahead_->until) : std::nullopt,
      offer_ ? std::optional(offer_->until) : std::nullopt,
      remark_ ? std::optional(remark_->until) : std::nullopt,
      std::holds_alternative<FlowEnd::Saying>(flowEnd_.value)
          ? std::optional(std::get<FlowEnd::Saying>(flowEnd_.value).since + needs_.metrics.timing.allPasted)
          : std::nullopt,
      keyDeadline,
      byRule ? std::nullopt : std::optional(shownUntil)};
  std::optional<double> earliest;
  for (const auto& deadline : deadlines) {
    if (deadline && std::isfinite(*deadline) && *deadline > at && (!earliest || *deadline < *earliest)) {
      earliest = deadline;
    }
  }
  schedule(earliest);

  followTheFlowInThePile();
}

// Raises, never lowers, how long the bar stays for a state it just took.
void PilePresenterModel::extendShown(const kit::NotifState& state, double at) {
  const auto& timing = needs_.metrics.timing;
  const bool copyFeedback =
      models_.settingsStore == nullptr || models_.settingsStore->settings().copyFeedbackEnabled;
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
            return endedItself_ ? std::nullopt : std::optional(timing.allPasted);
          },
          [&](const kit::NotifState::FlowOff&) -> std::optional<double> {
            return copyFeedback ? std::optional(timing.flowChanged) : std::nullopt;
          },
          [&](const kit::NotifState::FlowOn&) -> std::optional<double> {
            return copyFeedback ? std::optional(timing.flowChanged) : std::nullopt;
          },
      },
      state.value);
  if (time) shownUntil = std::max(shownUntil, at + *time);
}

// One timer serves every deadline; it fires on the main queue at least 10 ms on.
void PilePresenterModel::schedule(std::optional<double> at) {
  timer_.reset();
  if (!at) return;
  const double interval = std::max(*at - now(), 0.01);
  timer_ = needs_.executor.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(interval)),
      callbacks_.bind([this] { refresh(true); }));
}

}  // namespace tavilune::app
