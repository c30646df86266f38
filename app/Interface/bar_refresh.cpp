// The closed bar's refresh: the facts it says, how long it stays, its timer.
#include "app/Interface/bar_refresh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "app/Features/entry_thumbnails.h"
#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Interface/bar_timed_facts.h"
#include "app/Interface/feature_sayings.h"
#include "app/Interface/flow_end_on_the_bar.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/yes_key.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/check.h"
#include "kit/Interface/item_kind.h"

namespace tavilune::app {

namespace {

// A copy that was pasted or skipped stays in the Flow's views but no longer counts as waiting.
bool waits(const core::EntryView& view) { return !view.consumed && !view.skipped; }

}  // namespace

BarRefresh::BarRefresh(BarSide& side, Hooks hooks) : side_(side), hooks_(std::move(hooks)) {
  // The hooks are called later without a test, so a missing one stops the program here, at
  // construction, rather than in the middle of a refresh.
  TAVILUNE_CHECK(hooks_.publish && hooks_.put && hooks_.keepFindableOnly && hooks_.holdsTheFlowsEnd &&
                 hooks_.followTheFlowInThePile);
}

// Finds a copy's kind and title once and keeps them under its id. A later call returns the kept
// value without looking at the preview again, until refresh drops the id.
kit::NotifItem BarRefresh::named(const core::EntryView& entry) {
  if (const auto found = named_.find(entry.id); found != named_.end()) return found->second;
  const kit::ItemKind kind = kit::KindDetector::kind(entry.kind, entry.preview, side_.detector);
  kit::NotifItem made{.id = entry.id, .kind = kind, .title = kit::KindDetector::title(entry.preview, kind)};
  named_.emplace(entry.id, made);
  return made;
}

// Works from the store to the screen in one pass: gathers the facts, lets the Flow end if it is
// over, redraws if something changed, decides whether the bar shows, and sets the timer for the
// next moment at which that could change.
void BarRefresh::refresh(bool announcing) {
  const PasteFlowStore& store = *side_.models.store;
  const PilePresenterModels& models = side_.models;
  PilePresenterModel& presenter = side_.presenter;
  BarTimedFacts& timed = *side_.parts.facts;
  FlowEndOnTheBar& flowEnd = *side_.parts.flowEnd;
  const FeatureSayings& sayings = *side_.parts.sayings;
  // Read once, so that every deadline in this pass is judged against the same moment.
  const double at = side_.now();

  const PasteFlowStore::State& flowState = store.state().value();
  const auto views = PileContents::inFlowOrder(flowState.views);
  std::vector<const core::EntryView*> waiting;
  for (const auto* view : views) {
    if (waits(*view)) waiting.push_back(view);
  }
  const core::ArmingKind& arming = flowState.arming;
  const core::FlowStatusView& status = flowState.statusView;

  // The caches keep only the copies still in the Flow.
  if (named_.size() != views.size()) {
    // With three names kept and a Flow of four copies, two of them new, the sizes differ: one name
    // is dropped here, and the second test below then adds the two missing ones.
    std::set<std::string> ids;
    for (const auto* view : views) ids.insert(view->id);
    std::erase_if(named_, [&](const auto& entry) { return !ids.contains(entry.first); });
    // Asked after the erasing, so the other cache is cut down by the same names that survived
    // here.
    hooks_.keepFindableOnly([&](const std::string& id) { return named_.contains(id); });
  }
  // A copy is named once, as it joins, even when many join in one turn: the
  // data detector is slow, and opening the pile should only lay it out. Once
  // every copy is named, the sizes match and a refresh looks no further.
  if (named_.size() != views.size()) {
    for (const auto* view : views) (void)named(*view);
  }

  // The tier words.
  kit::TierWords words;
  words.tier = models.environment != nullptr ? models.environment->state().value().tier : kit::Tier(kit::Tier::commandV);
  if (words.tier == kit::Tier::copyNext || words.tier == kit::Tier::nextPastes) words.nextChord = side_.nextChord();
  if (models.next != nullptr) words.handedID = models.next->handedID();

  // The timed facts that ran out; a copy not kept stays while the next ⌘V
  // passes through.
  const bool passesOnce =
      std::holds_alternative<core::arming::PassThroughOnce>(arming) && words.tier == kit::Tier::commandV;
  timed.runOut(views, waiting, status, passesOnce, at);

  kit::NotifFacts facts;
  facts.flowOn = status.enabled;
  facts.waiting = static_cast<int64_t>(waiting.size());
  // The larger number wins: with two copies in the views and a Flow total of five, the bar counts
  // out of five.
  facts.total = static_cast<int64_t>(std::max<uint64_t>(views.size(), status.flow_total));
  const auto* repeat = std::get_if<core::arming::Repeat>(&arming);
  const auto repeated = repeat == nullptr ? views.end()
                                          : std::find_if(views.begin(), views.end(),
                                                         [&](const auto* view) { return view->id == repeat->id; });
  // A repeated copy comes before the first waiting one. If its id is no longer in the Flow, the
  // search finds nothing and the waiting copy is used.
  if (repeated != views.end()) {
    facts.next = named(**repeated);
    facts.repeats = true;
  } else if (!waiting.empty()) {
    facts.next = named(*waiting.front());
  }
  timed.tell(facts, views);
  facts.passesOnce = passesOnce;
  if (models.environment != nullptr) facts.blocker = models.environment->state().value().blocker;

  // The end of the Flow; when it turned the Flow off, everything again.
  const bool over = facts.total > 0 && facts.waiting == 0 && !facts.repeats && !sayings.formSays() &&
                    !sayings.forwardSays() && !hooks_.holdsTheFlowsEnd();
  // Noted before follow, which may turn the Flow off. The facts above were read while it was still
  // on, so this pass is abandoned and a new one started instead of drawing them.
  const bool wasOn = store.isOn();
  flowEnd.follow(over, wasOn, announcing, at);
  if (store.isOn() != wasOn) {
    presenter.refresh(announcing);
    return;
  }
  if (timed.offer()) facts.offer = timed.offer()->fact;
  facts.endedItself = flowEnd.endedItself();

  kit::NotifExtras extras;
  extras.tags = kit::NotifExtras::tagsFor(flowState.plainText, flowState.joinLines,
                                          models.flow != nullptr && models.flow->wearsThenTab());
  if (timed.remark()) extras.remark = timed.remark()->fact;

  const kit::NotifState notif = kit::NotifState::reduce(facts);
  kit::MenuBarKey key = kit::MenuBarKey::from(facts);
  // The key is shown filled only in the commandV tier, whatever the facts alone would give.
  key.filled = key.filled && words.tier == kit::Tier::commandV;
  const kit::MenuBarKey& keyShown = presenter.menuBarKey.value();
  if (key.filled != keyShown.filled || key.count != keyShown.count) presenter.menuBarKey.set(key);

  kit::RecordsBoard board = models.flow != nullptr ? models.flow->recordsBoard() : kit::RecordsBoard{};
  const std::optional<kit::FormNotif>& saying = sayings.saying();
  const std::optional<kit::NotifContent> sayingContent =
      saying ? std::optional(saying->content) : std::nullopt;

  const PilePresenterState& shown = side_.state();
  // Compares everything the content is made from with what was last drawn, so a pass that finds no
  // difference skips the layout and the picture.
  const bool unchanged = notif == shown.notif && extras == extras_ && board == records_ && words == tierWords_ &&
                         sayingContent == formShown_;
  if (!unchanged) {
    // Only a change of the state itself extends the showing; new tags, records or tier words
    // redraw the bar without lengthening its stay.
    if (announcing && !(notif == shown.notif)) timed.extendShown(notif, at);
    extras_ = extras;
    records_ = std::move(board);
    tierWords_ = words;
    formShown_ = sayingContent;
    // Starts from the shown state, so fields not set below, such as isShown, carry over.
    PilePresenterState next = shown;
    next.notif = notif;
    // A feature's saying replaces the Flow's own content for as long as it lasts.
    if (sayingContent) {
      next.content = *sayingContent;
    } else {
      const auto* all = std::get_if<kit::NotifState::AllPasted>(&notif.value);
      next.content = tierWords_.notif(kit::NotifContent::of(notif, extras_, records_, facts.repeats, side_.detector),
                                      all != nullptr ? std::optional(all->count) : std::nullopt);
    }
    next.layout = kit::NotifLayout::fit(next.content, side_.metrics, std::nullopt, side_.measurer);
    // Cleared first, so the picture of an earlier copy cannot remain beside content that has none.
    next.picture = nullptr;
    if (next.content.itemID && models.thumbnails != nullptr) {
      const auto copy = std::find_if(views.begin(), views.end(),
                                     [&](const auto* view) { return view->id == *next.content.itemID; });
      if (copy != views.end() && (*copy)->kind == "image") next.picture = models.thumbnails->image(**copy);
    }
    next.animation = std::nullopt;
    hooks_.put(std::move(next));
  }

  // Whether the bar shows.
  const bool copyFeedback = models.settingsStore == nullptr || models.settingsStore->settings().copyFeedbackEnabled;
  // While one of these reasons holds, the bar stays without a time limit; otherwise only
  // shownUntil keeps it up.
  const bool byRule = (copyFeedback && status.enabled && !waiting.empty()) ||
                      presenter.pileState != PilePresenter::PileState::closed || saying.has_value() ||
                      timed.offerWaitsForAnAnswer();
  const bool isShown = byRule || presenter.shownUntil > at;
  if (isShown != side_.state().isShown) hooks_.publish([&](PilePresenterState& s) { s.isShown = isShown; });

  // Follows the decision on showing, because the Yes key is told whether the bar is shown.
  const std::optional<double> keyDeadline = side_.parts.yesKey->follow(isShown, at);

  std::vector<std::optional<double>> deadlines = timed.deadlines();
  deadlines.push_back(flowEnd.deadline());
  deadlines.push_back(keyDeadline);
  // The end of the stay matters only when no rule keeps the bar up; otherwise a refresh at that
  // moment would hide nothing.
  deadlines.push_back(byRule ? std::nullopt : std::optional(presenter.shownUntil));
  std::optional<double> earliest;
  for (const auto& deadline : deadlines) {
    // Past and infinite deadlines are left out. At 10, with 9.5, 12 and 11 given, the timer is set
    // for 11; taking 9.5 would wake the bar again and again at the shortest interval.
    if (deadline && std::isfinite(*deadline) && *deadline > at && (!earliest || *deadline < *earliest)) {
      earliest = deadline;
    }
  }
  schedule(earliest);

  hooks_.followTheFlowInThePile();
}

void BarRefresh::schedule(std::optional<double> at) {
  // There is one timer for all deadlines, so the old one goes first; without a new deadline none
  // is left running.
  timer_.reset();
  if (!at) return;
  // The clock has moved since the pass began and may be beyond the deadline, so the wait is never
  // below 0.01 s, nor negative.
  const double interval = std::max(*at - side_.now(), 0.01);
  // The timer runs the presenter's whole refresh, which finds the next deadline and sets the timer
  // anew. It is bound through callbacks_ because it captures this object.
  timer_ = side_.executor.main().startTimer(
      std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(interval)),
      callbacks_.bind([this] { side_.presenter.refresh(true); }));
}

}  // namespace tavilune::app
