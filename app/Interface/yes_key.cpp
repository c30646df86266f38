// The Yes key and the bar's yes button.
#include "app/Interface/yes_key.h"

#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Interface/bar_timed_facts.h"
#include "app/Interface/feature_sayings.h"
#include "app/Interface/flow_end_on_the_bar.h"
#include "app/Interface/shape_chooser.h"
#include "app/Services/settings_store.h"
#include "base/check.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Environment/tier_words.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {

// The publish hook is required here at construction, because follow() calls it without testing it,
// and not before a button's key text changes.
YesKey::YesKey(BarSide& side, Hooks hooks) : side_(side), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(static_cast<bool>(hooks_.publish));
}

// Picks what a press would answer, in the order form, shape of the open pile, forward, work,
// offer. Nothing is returned when the button shown leaves the Yes key alone. follow() and
// pressed() both ask here, so the key is held for the same button that a press answers.
std::optional<YesKey::Button> YesKey::button() const {
  const FeatureSayings& sayings = *side_.parts.sayings;
  if (!sayings.formSays() && side_.pileIsOpen()) {
    if (const auto choice = side_.parts.shapes->choice()) {
      const kit::NotifContent content = kit::ShapeWords::content(*choice, std::nullopt, side_.metrics, side_.measurer);
      // With a shape chosen in the open pile, the bar's own content is not looked at further: a
      // shape button that leaves the key alone ends the search.
      if (!content.button || !content.buttonTakesTheYesKey) return std::nullopt;
      const std::string shape(choice->shape.rawValue());
      return Button{.name = "shape", .identity = "shape:" + shape, .capped = true};
    }
  }
  const kit::NotifContent& content = side_.state().content;
  if (!content.button || !content.buttonTakesTheYesKey) return std::nullopt;
  // The form is the one button without a cap: its key stays taken for as long as it shows.
  if (sayings.formSays()) return Button{.name = "form", .identity = "form:" + content.primary, .capped = false};
  if (sayings.forwardSays()) {
    return Button{.name = "forward", .identity = "forward:" + content.primary, .capped = true};
  }
  if (sayings.workSays()) return Button{.name = "work", .identity = "work:" + content.primary, .capped = true};
  const auto& offer = side_.parts.facts->offer();
  const auto* asked = std::get_if<kit::NotifState::Offer>(&side_.state().notif.value);
  // An offer counts only when the bar's notif shows the same offer that the timed facts hold. The
  // copy's id is part of the identity, so the same kind of offer about another copy starts a hold
  // of its own.
  if (asked != nullptr && offer && offer->fact == asked->offer) {
    const std::string name(offer->fact.name());
    return Button{.name = name, .identity = name + ":" + offer->fact.copyID().value_or(""), .capped = true};
  }
  return std::nullopt;
}

// Returns the time at which the key is due back, so that the caller can refresh then. It returns
// nothing when the button has no cap, when no button shows, or when the hold has already run out.
std::optional<double> YesKey::follow(bool visible, double at) {
  const std::optional<Button> button = visible ? this->button() : std::nullopt;
  std::optional<double> deadline;
  bool holds = false;
  if (button) {
    // The hold is counted from the first refresh that saw this button; later refreshes with the
    // same identity leave the start alone, or the key would never go back.
    if (!asked_ || asked_->what != button->identity) asked_ = Asked{.since = at, .what = button->identity};
    const double hold = side_.presenter.proposalRules().keyHold();
    // With a hold of 5 and a button first seen at 100, a refresh at 103 holds the key and returns
    // 105; a refresh at 105 gives it back, since 105 > 105 is false.
    holds = !button->capped || asked_->since + hold > at;
    if (holds && button->capped) deadline = asked_->since + hold;
  }
  if (holds) {
    // The key is asked for again at each refresh while it holds, but journalled once. The answer
    // may be empty, and then held_ is empty too although isAsked_ is true.
    const std::optional<std::string> text = side_.presenter.yesKey(true);
    if (!isAsked_) {
      isAsked_ = true;
      side_.journal.record("yesKey.asked", {{"for", button->name}, {"onScreen", true}, {"held", text.has_value()}});
    }
    held_ = text;
  } else {
    // When only the time ran out, asked_ stays, so the button still showing cannot take the key
    // again. Once the button is gone it is cleared, and the same button shown later gets a full
    // hold.
    if (!button) asked_.reset();
    if (isAsked_) {
      isAsked_ = false;
      side_.presenter.yesKey(false);
      side_.journal.record("yesKey.back", {{"for", button ? button->name : std::string("none")},
                                           {"onScreen", button.has_value()},
                                           {"held", false}});
    }
    held_.reset();
  }
  // The chord on the button is always the key that is taken.
  const kit::NotifContent& content = side_.state().content;
  // Publishes only on a difference, so a refresh that changes nothing stays quiet. The layout is
  // fitted again because the key's text is part of what it measures.
  if (content.button && content.buttonTakesTheYesKey && content.buttonKey != held_) {
    hooks_.publish([&](PilePresenterState& s) {
      s.content.buttonKey = held_;
      s.layout = kit::NotifLayout::fit(s.content, side_.metrics, std::nullopt, side_.measurer);
    });
  }
  return deadline;
}

void YesKey::pressed() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::optional<Button> button = this->button();
  // A press that arrives after the key went back, or with the bar hidden, answers nothing and is
  // journalled so. A click has no such limit, as answer() does not look at isAsked_.
  if (isAsked_ && side_.state().isShown && button) {
    side_.journal.record("yesKey.press", {{"answered", true}, {"for", button->name}});
    answer();
    return;
  }
  side_.journal.record("yesKey.press", {{"answered", false}});
}

void YesKey::answer() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::optional<Button> button = this->button();
  const FeatureSayings& sayings = *side_.parts.sayings;
  const auto run = [](const std::optional<kit::FormNotif>& says) {
    if (says && says->answer) says->answer();
  };
  if (button && button->name == "shape") return side_.parts.shapes->pasteTheShape();
  if (button && button->name == "form") return run(sayings.formSays());
  if (button && button->name == "forward") return run(sayings.forwardSays());
  if (button && button->name == "work") return run(sayings.workSays());
  // A button that leaves the yes key alone (a capture's Undo) still answers a click.
  if (!button && side_.state().content.button) {
    const std::optional<kit::FormNotif>& saying = sayings.saying();
    if (saying) return run(saying);
  }
  BarTimedFacts& facts = *side_.parts.facts;
  const PilePresenterModels& models = side_.models;
  // With no offer pending, the only thing left to answer is Next, looked for in both the bar's
  // content and its open content.
  if (!facts.offer()) {
    const auto isNext = [](const kit::NotifContent& content) { return content.button == kit::TierWords::next; };
    if (isNext(side_.state().content) || isNext(side_.state().openContent)) {
      side_.journal.record("notif.intent", {{"name", "next"}});
      if (models.next != nullptr) models.next->run("notif");
    }
    return;
  }
  // The offer answers only while the bar shows it.
  const auto* asked = std::get_if<kit::NotifState::Offer>(&side_.state().notif.value);
  if (asked == nullptr || !(asked->offer == facts.offer()->fact)) return;
  if (models.flow == nullptr) return;
  // Copied out first, because dropOffer() takes away the fact while the visit below still needs
  // it. Dropping it before acting also keeps a second press from answering the same offer twice.
  const kit::NotifOffer offer = facts.offer()->fact;
  side_.journal.record("notif.answer", {{"name", offer.name()}});
  facts.dropOffer();
  std::visit(base::overloaded{
                 [&](const kit::NotifOffer::Cleared&) { models.flow->bringBackPreviousFlow(); },
                 [&](const kit::NotifOffer::NewFlow&) { models.flow->bringBackPreviousFlow(); },
                 [&](const kit::RecordsOffer& records) {
                   models.flow->keepAsRecords(records.keep.id, records.keep.firstRowNames());
                 },
                 [&](const kit::ItemsOffer& items) { models.flow->keepAsItems(items.keep.id); },
                 [&](const kit::NotifOffer::KeepFlowOn&) {
                   if (models.settingsStore != nullptr) models.settingsStore->setKeepFlowOnAfterLastPaste(true);
                   side_.parts.flowEnd->keptOn();
                   side_.journal.record("flow.keptOn", {{"by", "answer"}});
                 },
             },
             offer.value);
  side_.presenter.refresh(true);
}

}  // namespace tavilune::app
