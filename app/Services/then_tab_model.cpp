/*
 * Carries a Tab owed after a paste from the moment it becomes owed until it is pressed or dropped.
 * pasteLeft opens a numbered turn and records the counters; later looks, taken by the watch task,
 * the key tap's calls and the two paste guards, read the senses, turn them into a moment and then
 * a step, and end carries out a post or a drop. The published state is what they all share:
 * setOwed and setEnded replace it whole, and its turn number tells a coroutine waking from a sleep
 * whether its Tab is still the one owed. connect must come before any of this.
 */
#include "app/Services/then_tab_model.h"

#include <chrono>
#include <set>

#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"

namespace tavilune::app {

namespace ThenTab = kit::ThenTab;

namespace {

// A system paste waits for the owed Tab at most this many looks.
constexpr int maxSettleLooks = 23;

bool isWait(const ThenTab::Step& step) { return std::holds_alternative<ThenTab::Wait>(step); }

}  // namespace

ThenTabModel::ThenTabModel(Needs needs)
    : senses_(std::move(needs.senses)),
      timing_(needs.timing),
      watches_(needs.watches),
      executor_(needs.executor),
      journal_(needs.journal),
      keys_(needs.keys) {
  // The check reads the member because needs.senses has already been moved from. An empty
  // std::function would otherwise throw only at the first look.
  TAVILUNE_CHECK(senses_.modifiersDown && senses_.tapTellsOfKeys && senses_.keysPressed &&
                 senses_.clicks && senses_.frontPID && senses_.post && senses_.nowMs);
}

void ThenTabModel::connect(Connections connections) {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(connections.isOn && connections.flowOn && connections.remark && connections.say &&
                 connections.onOwedChanged);
  connections_ = std::move(connections);
  connected_ = true;
}

void ThenTabModel::checkConnected() const {
  TAVILUNE_CHECK_MAIN_THREAD();
  TAVILUNE_CHECK(connected_);
}

bool ThenTabModel::isOn(const std::optional<std::string>& bundleID) const {
  checkConnected();
  // A forced value takes the place of the connected switch, so connections_.isOn is not asked, and
  // the set handed over is empty.
  if (forcedOn) return ThenTab::isOn(*forcedOn, bundleID, std::set<std::string>{});
  return connections_.isOn(bundleID);
}

// Takes one fresh reading of every sense. stillOn is asked for the application recorded with the
// owed Tab, not for the one in front now.
ThenTab::Readings ThenTabModel::read() const {
  const auto& owed = state_.value().owed;
  return ThenTab::Readings{
      .nowMs = senses_.nowMs(),
      .modifiersDown = senses_.modifiersDown(),
      .tapTellsOfKeys = senses_.tapTellsOfKeys(),
      .keysPressed = senses_.keysPressed(),
      .clicks = senses_.clicks(),
      .frontPID = senses_.frontPID(),
      .flowOn = connections_.flowOn(),
      .stillOn = isOn(owed ? owed->bundleID : std::nullopt),
  };
}

void ThenTabModel::setOwed(ThenTab::OwedTab owed) {
  state_.set(State{.owed = std::move(owed), .turn = state_.value().turn, .lastEnd = state_.value().lastEnd});
}

void ThenTabModel::setEnded(End end) {
  state_.set(State{.owed = std::nullopt, .turn = state_.value().turn, .lastEnd = std::move(end)});
}

// lookAt returns the owed Tab along with the moment, and it must be stored back: the next look
// starts from it. With nothing owed the answer is a default Moment.
ThenTab::Moment ThenTabModel::moment() {
  checkConnected();
  const auto& owed = state_.value().owed;
  if (!owed) return ThenTab::Moment{};
  ThenTab::Look look = ThenTab::lookAt(*owed, read(), timing_);
  setOwed(look.owed);
  return look.moment;
}

void ThenTabModel::look() {
  if (!isOwed()) return;
  const ThenTab::Step step = ThenTab::step(moment(), timing_);
  if (!isWait(step)) end(step);
}

void ThenTabModel::end(const ThenTab::Step& step) {
  checkConnected();
  if (!isOwed() || isWait(step)) return;
  // Copied before setEnded clears the owed Tab, since the turn, sinceMs and refused are still
  // needed below.
  const ThenTab::OwedTab tab = *state_.value().owed;
  // The end is stored and onOwedChanged told before the Tab is posted or a notice shown, so a
  // callback that comes back into end finds nothing owed and cannot end the Tab twice.
  setEnded(End{.turn = tab.turn, .step = step});
  connections_.onOwedChanged(false);
  const int64_t waited = senses_.nowMs() - tab.sinceMs;
  std::visit(base::overloaded{
                 [&](ThenTab::Post) {
                   if (senses_.post("thenTab")) {
                     journal_.record("tab.post", {{"waitedMs", waited}, {"refused", tab.refused}});
                     connections_.remark(std::string(ThenTab::pressed));
                     return;
                   }
                   // The end stored above says Post, so it is replaced: settleBeforeAPaste reads
                   // lastEnd and must see that the Tab never went out.
                   setEnded(End{.turn = tab.turn, .step = ThenTab::Drop::notPosted});
                   dropped(ThenTab::Drop::notPosted, waited);
                 },
                 [&](ThenTab::Drop reason) { dropped(reason, waited); },
                 [](ThenTab::Wait) {},
             },
             step);
}

void ThenTabModel::dropped(ThenTab::Drop reason, int64_t waitedMs) {
  journal_.record("tab.drop", {{"reason", ThenTab::rawValue(reason)}, {"waitedMs", waitedMs}});
  if (auto notice = ThenTab::notice(reason)) connections_.say(*notice);
}

void ThenTabModel::forget(ThenTab::Drop reason) {
  checkConnected();
  end(reason);
}

void ThenTabModel::pasteLeft(const ThenTab::Paste& paste, const std::optional<std::string>& app) {
  checkConnected();
  // An earlier Tab is dropped first, whatever decide says of the new paste, so a paste that is
  // skipped still ends it.
  forget(ThenTab::Drop::pasteLeft);
  std::visit(
      base::overloaded{
          [&](ThenTab::Owed) {
            // Turns only grow, by one for each Tab that becomes owed. Skipped pastes leave the
            // number alone.
            const int64_t turn = state_.value().turn + 1;
            ThenTab::OwedTab tab{.pid = senses_.frontPID(),
                                 .bundleID = paste.frontBundleID,
                                 .sinceMs = senses_.nowMs(),
                                 .keys = senses_.keysPressed(),
                                 .clicks = senses_.clicks(),
                                 .tapKeys = 0,
                                 .refused = 0,
                                 .ownKeys = 0,
                                 .ownClicks = 0,
                                 .doubtSinceMs = std::nullopt,
                                 .turn = turn};
            state_.set(State{.owed = std::move(tab), .turn = turn, .lastEnd = state_.value().lastEnd});
            journal_.record(
                "tab.owed",
                {{"held", senses_.modifiersDown()},
                 {"keys", TabKeystroke::modifierKeyDown(keys_)},
                 {"flags", (keys_.flags(platform::KeyStateID::hidSystem) &
                            platform::EventFlags::fourModifiers) != 0},
                 {"tap", senses_.tapTellsOfKeys()}});
            connections_.onOwedChanged(true);
            look();
            // The look above may already have ended the Tab, and then there is nothing to watch.
            if (watches_ && isOwed()) tasks_.spawn(watch(turn));
          },
          [&](ThenTab::Skip reason) {
            if (reason != ThenTab::Skip::off) {
              journal_.record("tab.skip", {{"reason", ThenTab::rawValue(reason)}});
            }
            if (auto sentence = ThenTab::remark(reason, app)) connections_.remark(*sentence);
          },
      },
      ThenTab::decide(paste));
}

// Each watch belongs to one turn. If turn 2 replaces turn 1 during a pause, the watch of turn 1
// wakes, sees the other number and stops, so two watches never look at the same Tab.
platform::Task<> ThenTabModel::watch(int64_t turn) {
  const auto stillThisTurn = [this, turn] {
    const auto& owed = state_.value().owed;
    return owed && owed->turn == turn;
  };
  const auto pause = std::chrono::milliseconds(timing_.lookEveryMs);
  while (stillThisTurn()) {
    if (!co_await platform::sleep(pause)) co_return;
    if (!stillThisTurn()) co_return;
    look();
  }
}

bool ThenTabModel::refusesAPaste() {
  checkConnected();
  if (!isOwed()) return false;
  ThenTab::OwedTab tab = *state_.value().owed;
  tab.refused += 1;
  tab.ownKeys += 1;  // the paste chord itself is not the person typing
  setOwed(tab);
  ThenTab::Moment now = moment();
  now.modifiersDown = true;  // Command is down with the paste chord
  const ThenTab::Step step = ThenTab::step(now, timing_);
  // Only a drop ends the Tab here, and the chord then goes through because nothing is owed any
  // more. On any other step the Tab stays owed and the chord is swallowed.
  if (std::holds_alternative<ThenTab::Drop>(step)) {
    end(step);
    return false;
  }
  journal_.record("tab.pasteRefused", {{"waitedMs", now.elapsedMs}, {"by", "tap"}});
  connections_.say(ThenTab::pasteWaitsForTab());
  return true;
}

platform::Task<bool> ThenTabModel::settleBeforeAPaste() {
  checkConnected();
  if (!isOwed()) co_return true;
  const int64_t startTurn = state_.value().owed->turn;
  // Claimed before the first look, so that the key press that started this paste is not taken for
  // the person typing.
  setOwed(ThenTab::claimTrigger(*state_.value().owed, read()));
  // Judges a Tab that has ended, whether this loop, the watch or the key tap ended it. A post lets
  // the paste go, as does a drop because the person moved on; modifiersHeld and notPosted hold it
  // back. With no end stored for this turn the answer is true.
  const auto settled = [this, startTurn] {
    const auto& end = state_.value().lastEnd;
    if (!end || end->turn != startTurn) return true;
    const auto* drop = std::get_if<ThenTab::Drop>(&end->step);
    return !drop || (*drop != ThenTab::Drop::modifiersHeld && *drop != ThenTab::Drop::notPosted);
  };
  ThenTab::Moment last;
  for (int looks = 1;; ++looks) {
    const auto& owed = state_.value().owed;
    if (!owed || owed->turn != startTurn) co_return settled();
    last = moment();
    const ThenTab::Step step = ThenTab::step(last, timing_);
    if (!isWait(step)) {
      end(step);
      co_return settled();
    }
    // A held modifier refuses at once instead of waiting for its release. Otherwise the pauses
    // fall between looks, so 23 looks hold 22 pauses: 176 ms when lookEveryMs is 8.
    if (last.modifiersDown || looks == maxSettleLooks) break;
    if (!co_await platform::sleep(std::chrono::milliseconds(timing_.lookEveryMs))) co_return false;
  }
  // The Tab stays owed after a refusal, and its watch goes on; only the count of refused pastes
  // changes.
  if (isOwed()) {
    ThenTab::OwedTab tab = *state_.value().owed;
    tab.refused += 1;
    setOwed(tab);
  }
  journal_.record("tab.pasteRefused",
                  {{"waitedMs", last.elapsedMs}, {"by", "model"}, {"held", last.modifiersDown}});
  connections_.say(ThenTab::pasteWaitsForTab());
  co_return false;
}

void ThenTabModel::modifiersChanged() {
  checkConnected();
  look();
}

// The count is stored before the look, so this same look already weighs the key.
void ThenTabModel::personKeyPressed() {
  checkConnected();
  if (!isOwed()) return;
  ThenTab::OwedTab tab = *state_.value().owed;
  tab.tapKeys += 1;
  setOwed(tab);
  look();
}

}  // namespace tavilune::app
