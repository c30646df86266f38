// The Yes key and the bar's yes button: the key is taken while a button that
// it answers shows, and a press answers exactly that button.
#include "app/Features/flow_model.h"
#include "app/Features/next_command.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/settings_store.h"
#include "base/main_thread.h"
#include "base/overloaded.h"
#include "kit/Environment/tier_words.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {

// Picks one button by rank: a form's, then the open pile's shape chooser, then a forward line, a
// work line and an offer. The `identity` tells `followTheYesKey` whether this is still the same
// question, and `capped` whether the key is given back after a time.
std::optional<PilePresenterModel::YesButton> PilePresenterModel::yesButton() const {
  if (!formSays_ && pileState == PileState::open) {
    if (const auto choice = shapeChoice()) {
      // The key text is left out because this content serves only to see whether the button takes
      // the key.
      const kit::NotifContent content = kit::ShapeWords::content(*choice, std::nullopt, needs_.metrics, needs_.measurer);
      if (!content.button || !content.buttonTakesTheYesKey) return std::nullopt;
      const std::string shape(choice->shape.rawValue());
      return YesButton{.name = "shape", .identity = "shape:" + shape, .capped = true};
    }
  }
  const kit::NotifContent& content = state_.value().content;
  if (!content.button || !content.buttonTakesTheYesKey) return std::nullopt;
  // The identity includes the line's words, so a form whose text changes counts as a new question.
  if (formSays_) return YesButton{.name = "form", .identity = "form:" + content.primary, .capped = false};
  if (forwardSays_) return YesButton{.name = "forward", .identity = "forward:" + content.primary, .capped = true};
  if (workSays_) return YesButton{.name = "work", .identity = "work:" + content.primary, .capped = true};
  const auto* asked = std::get_if<kit::NotifState::Offer>(&state_.value().notif.value);
  // The stored offer counts only while the bar shows that same offer.
  if (asked != nullptr && offer_ && offer_->fact == asked->offer) {
    const std::string name(offer_->fact.name());
    return YesButton{.name = name, .identity = name + ":" + offer_->fact.copyID().value_or(""), .capped = true};
  }
  return std::nullopt;
}

// Takes or gives back the key to match the button on show. Returns the time at which a capped hold
// runs out, so the caller can look again then, or none if no such time is pending.
std::optional<double> PilePresenterModel::followTheYesKey(bool visible, double at) {
  const std::optional<YesButton> button = visible ? yesButton() : std::nullopt;
  std::optional<double> deadline;
  bool holds = false;
  if (button) {
    // The clock restarts only for another button, so repeated calls do not lengthen the hold.
    if (!yesKeyAsked_ || yesKeyAsked_->what != button->identity) {
      yesKeyAsked_ = YesKeyAsked{.since = at, .what = button->identity};
    }
    const double hold = proposalRules().keyHold();
    // Asked at 10 with a hold of 8, the key is held while `at` is below 18 and given back at
    // exactly 18.
    holds = !button->capped || yesKeyAsked_->since + hold > at;
    if (holds && button->capped) deadline = yesKeyAsked_->since + hold;
  }
  if (holds) {
    // Called on every pass while the key is held, so a changed chord is picked up; the journal
    // notes just the first.
    const std::optional<std::string> text = yesKey(true);
    if (!yesKeyIsAsked_) {
      yesKeyIsAsked_ = true;
      needs_.journal.record("yesKey.asked", {{"for", button->name}, {"onScreen", true}, {"held", text.has_value()}});
    }
    yesKeyHeld_ = text;
  } else {
    // When the time has run out but the button still shows, the record of the question stays, so
    // the key is not taken again for it. A hidden bar clears the record, and the next showing
    // starts a new hold.
    if (!button) yesKeyAsked_.reset();
    if (yesKeyIsAsked_) {
      yesKeyIsAsked_ = false;
      yesKey(false);
      needs_.journal.record("yesKey.back", {{"for", button ? button->name : std::string("none")},
                                            {"onScreen", button.has_value()},
                                            {"held", false}});
    }
    yesKeyHeld_.reset();
  }
  // The chord on the button is always the key that is taken.
  const kit::NotifContent& content = state_.value().content;
  // The comparison avoids publishing when the text is unchanged. The layout is fitted again
  // because a different chord can change the widths.
  if (content.button && content.buttonTakesTheYesKey && content.buttonKey != yesKeyHeld_) {
    publish([&](State& s) {
      s.content.buttonKey = yesKeyHeld_;
      s.layout = kit::NotifLayout::fit(s.content, needs_.metrics, std::nullopt, needs_.measurer);
    });
  }
  return deadline;
}

void PilePresenterModel::yesKeyPressed() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::optional<YesButton> button = yesButton();
  // A press can arrive after the key was given back or the bar was hidden; it is then journaled as
  // unanswered and does nothing else.
  if (yesKeyIsAsked_ && state_.value().isShown && button) {
    needs_.journal.record("yesKey.press", {{"answered", true}, {"for", button->name}});
    answerTheOffer();
    return;
  }
  needs_.journal.record("yesKey.press", {{"answered", false}});
}

// Answers the button the bar shows now, whichever way it was pressed;
// without one, the bar's Next.
void PilePresenterModel::answerTheOffer() {
  TAVILUNE_CHECK_MAIN_THREAD();
  const std::optional<YesButton> button = yesButton();
  const auto run = [](const std::optional<kit::FormNotif>& says) {
    if (says && says->answer) says->answer();
  };
  if (button && button->name == "shape") return pasteTheShape();
  if (button && button->name == "form") return run(formSays_);
  if (button && button->name == "forward") return run(forwardSays_);
  if (button && button->name == "work") return run(workSays_);
  // A button that leaves the yes key alone (a capture's Undo) still answers a click.
  if (!button && state_.value().content.button) {
    // Follows the rank in `yesButton`: a form before a forward line, and that before a work line.
    const std::optional<kit::FormNotif>& saying = formSays_ ? formSays_ : forwardSays_ ? forwardSays_ : workSays_;
    if (saying) return run(saying);
  }
  if (!offer_) {
    const auto isNext = [](const kit::NotifContent& content) { return content.button == kit::TierWords::next; };
    // Either the bar or the open pile's content may carry the Next button, so both are checked.
    if (isNext(state_.value().content) || isNext(state_.value().openContent)) {
      needs_.journal.record("notif.intent", {{"name", "next"}});
      if (models_.next != nullptr) models_.next->run("notif");
    }
    return;
  }
  // The offer answers only while the bar shows it.
  const auto* asked = std::get_if<kit::NotifState::Offer>(&state_.value().notif.value);
  if (asked == nullptr || !(asked->offer == offer_->fact)) return;
  if (!offer_ || models_.flow == nullptr) return;
  const kit::NotifOffer offer = offer_->fact;
  needs_.journal.record("notif.answer", {{"name", offer.name()}});
  // The copy in `offer` is what gets answered. Clearing the member before the Flow is called keeps
  // the same offer from being answered a second time.
  offer_.reset();
  std::visit(base::overloaded{
                 [&](const kit::NotifOffer::Cleared&) { models_.flow->bringBackPreviousFlow(); },
                 [&](const kit::NotifOffer::NewFlow&) { models_.flow->bringBackPreviousFlow(); },
                 [&](const kit::RecordsOffer& records) {
                   models_.flow->keepAsRecords(records.keep.id, records.keep.firstRowNames());
                 },
                 [&](const kit::ItemsOffer& items) { models_.flow->keepAsItems(items.keep.id); },
                 [&](const kit::NotifOffer::KeepFlowOn&) {
                   if (models_.settingsStore != nullptr) models_.settingsStore->setKeepFlowOnAfterLastPaste(true);
                   // Marks the end of the Flow as dealt with, alongside the setting that keeps it
                   // on.
                   flowEnd_ = FlowEnd{FlowEnd::Settled{}};
                   needs_.journal.record("flow.keptOn", {{"by", "answer"}});
                 },
             },
             offer.value);
  refresh(true);
}

void PilePresenterModel::tellTheTapAboutEscape() {
  // A pulled or open pile takes Escape, except while a copy is dragged out of it. Otherwise the
  // line in charge must have an escape of its own; a form without one hides that of a forward
  // line.
  const bool pileTakes = (pileState == PileState::pulling || pileState == PileState::open) && !draggedOut();
  const std::optional<kit::FormNotif>& inCharge = formSays_ ? formSays_ : forwardSays_;
  takesEscapeForTap = pileTakes || (inCharge && inCharge->escape);
}

}  // namespace tavilune::app
