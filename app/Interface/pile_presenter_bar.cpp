// The bar's side of the presenter: its collaborators made once, and the
// presenter's members forwarded to them.
#include "app/Interface/pile_presenter_model.h"

#include "app/Features/destination_model.h"
#include "app/Interface/bar_refresh.h"
#include "app/Interface/bar_side.h"
#include "app/Interface/bar_timed_facts.h"
#include "app/Interface/feature_sayings.h"
#include "app/Interface/flow_end_on_the_bar.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_drags.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/shape_chooser.h"
#include "app/Interface/yes_key.h"
#include "base/main_thread.h"

namespace tavilune::app {

// Defined in the file that includes the collaborators' headers: a unique_ptr can destroy its
// object only where that object's type is complete.
BarParts::BarParts() = default;
BarParts::~BarParts() = default;

// Makes the shared record first, then the collaborators over it. The hooks capture the presenter
// and look up bar_, pile_ and connections_ when they are called, not when they are made, so they
// may name parts that do not exist yet. No hook may therefore run before the part it reaches has
// been made, nor, for those that use connections_, before the presenter is connected.
void PilePresenterModel::makeBarSide() {
  bar_.side = std::make_unique<BarSide>(BarSide{
      .metrics = needs_.metrics,
      .executor = needs_.executor,
      .journal = needs_.journal,
      .measurer = needs_.measurer,
      .detector = needs_.detector,
      .nextChord = needs_.nextChord,
      .models = models_,
      .presenter = *this,
      .parts = bar_,
  });
  BarSide& side = *bar_.side;
  // Copied into both the refresh and the Yes key, so that their changes to the published state go
  // through the same publish.
  const auto publishes = [this](const std::function<void(State&)>& change) { publish(change); };
  // Its named hook reaches bar_.refresh, which is still null at this point and is made next; the
  // facts must not ask for a name while being constructed.
  bar_.facts = std::make_unique<BarTimedFacts>(
      side, BarTimedFacts::Hooks{
                .refresh = [this](bool announcing) { refresh(announcing); },
                .named = [this](const core::EntryView& entry) { return bar_.refresh->named(entry); },
            });
  // Has two ways to the state: publish applies a change to it, while put replaces it whole with
  // one already built. Its holdsTheFlowsEnd hook uses connections_ without checking, relying on
  // the check that refresh() makes first.
  bar_.refresh = std::make_unique<BarRefresh>(
      side, BarRefresh::Hooks{
                .publish = publishes,
                .put = [this](State&& next) { state_.set(std::move(next)); },
                .keepFindableOnly =
                    [this](const std::function<bool(const std::string& id)>& keeps) { pile_.finding->keepOnly(keeps); },
                .holdsTheFlowsEnd = [this] { return connections_->destinations.holdsTheFlowsEnd(); },
                .followTheFlowInThePile = [this] { pile_.contents->follow(); },
            });
  bar_.flowEnd = std::make_unique<FlowEndOnTheBar>(side);
  bar_.yesKey = std::make_unique<YesKey>(side, YesKey::Hooks{.publish = publishes});
  bar_.sayings = std::make_unique<FeatureSayings>(
      side, FeatureSayings::Hooks{.dragsOut = [this] { return pile_.drags->draggedOut().has_value(); }});
  bar_.shapes = std::make_unique<ShapeChooser>(
      side, ShapeChooser::Hooks{
                .destinations = [this]() -> const DestinationModel& {
                  // The calls for Paste All As are forwarded without passing through refresh(), so
                  // the connection is checked here, before the reference is taken.
                  checkConnected();
                  return connections_->destinations;
                },
                .onForwardLeft = [this] { connections_->onForwardLeft(); },
                .query = [this]() -> const std::string& { return pile_.finding->query(); },
                .letGoOfThePointed = [this] { pile_.hits->letGo(); },
            });
}

// The refresh.
void PilePresenterModel::refresh(bool announcing) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // Without a store there is nothing to show, so a refresh before attach neither needs the
  // connections nor counts.
  if (models_.store == nullptr) return;
  checkConnected();
  // Counts the refreshes that run, even those that publish nothing. The changes of one turn are
  // joined before this call: three settings changed in one turn raise it by 1.
  ++refreshes_;
  bar_.refresh->refresh(announcing);
}
kit::TierWords PilePresenterModel::tierWords() const { return bar_.refresh->tierWords(); }

// The timed facts and how long the bar stays.
void PilePresenterModel::reveal() { bar_.facts->reveal(); }
// The arguments stay unnamed because the facts learn only that a copy was made; none of these
// values reaches the bar this way.
void PilePresenterModel::show(int64_t, int64_t, const std::string&, const std::optional<std::string>&,
                              std::optional<int64_t>, std::shared_ptr<const platform::Image>,
                              std::optional<int64_t>) {
  bar_.facts->copied();
}
void PilePresenterModel::hide() { bar_.facts->hide(); }
void PilePresenterModel::say(const kit::NotifNotice& notice, int64_t, int64_t) { bar_.facts->say(notice); }
void PilePresenterModel::said(const std::string& remark) { bar_.facts->said(remark); }
void PilePresenterModel::copyNotKept(const kit::NotKept& why) { bar_.facts->copyNotKept(why); }
// Records no fact of its own; an announcing refresh is enough.
void PilePresenterModel::allPasted() { refresh(true); }
void PilePresenterModel::pastedAhead(const core::FlowEntry& entry, int64_t textWaiting) {
  bar_.facts->pastedAhead(entry, textWaiting);
}
void PilePresenterModel::flowCleared(int64_t count, int64_t waiting) { bar_.facts->flowCleared(count, waiting); }
void PilePresenterModel::newFlowStarted(int64_t previous) { bar_.facts->newFlowStarted(previous); }
void PilePresenterModel::offer(const kit::ItemsOffer& offer) { bar_.facts->propose({offer}); }
void PilePresenterModel::offer(const kit::RecordsOffer& offer) { bar_.facts->propose({offer}); }
// Dismissing can have consequences: with the keep-on question standing it returns true, and the
// Flow then turns itself off.
bool PilePresenterModel::dismissTheOffer() { return bar_.facts->dismissTheOffer(); }
// Asking also journals the answer, so ask once for each proposal. A stay of 4.9 seconds is
// returned as 4.9 and journalled as "4"; none, which means until answered, is journalled as "-1".
std::optional<double> PilePresenterModel::stayOfAWorkProposal(const std::string& kind) {
  return bar_.facts->stayOfAWorkProposal(kind);
}

// The Flow's end.
const PilePresenterModel::FlowEnd& PilePresenterModel::flowEnd() const { return bar_.flowEnd->flowEnd(); }
// Goes back to false once the Flow is switched on again.
bool PilePresenterModel::endedItself() const { return bar_.flowEnd->endedItself(); }

// The Yes key.
void PilePresenterModel::yesKeyPressed() { bar_.yesKey->pressed(); }
void PilePresenterModel::answerTheOffer() { bar_.yesKey->answer(); }

// What the features say, and Fill Forward's chooser.
void PilePresenterModel::setFormSays(std::optional<kit::FormNotif> says) { bar_.sayings->setFormSays(std::move(says)); }
void PilePresenterModel::setWorkSays(std::optional<kit::FormNotif> says) { bar_.sayings->setWorkSays(std::move(says)); }
void PilePresenterModel::setForwardSays(std::optional<kit::FormNotif> says) {
  bar_.sayings->setForwardSays(std::move(says));
}
void PilePresenterModel::setForward(std::optional<kit::ForwardChooser> chooser) {
  bar_.sayings->setForward(std::move(chooser));
}
const std::optional<kit::FormNotif>& PilePresenterModel::formSays() const { return bar_.sayings->formSays(); }
const std::optional<kit::FormNotif>& PilePresenterModel::workSays() const { return bar_.sayings->workSays(); }
const std::optional<kit::FormNotif>& PilePresenterModel::forwardSays() const { return bar_.sayings->forwardSays(); }
const std::optional<kit::ForwardChooser>& PilePresenterModel::forward() const { return bar_.sayings->forward(); }
void PilePresenterModel::tellTheTapAboutEscape() { bar_.sayings->tellTheTapAboutEscape(); }

// Paste All As.
void PilePresenterModel::choosePasteAllAs(std::optional<kit::PasteShape> shape) { bar_.shapes->choose(shape); }
// Pastes only while the chooser is what the bar shows; a shape hidden behind Destination Mode's
// line is left alone.
void PilePresenterModel::pasteTheShape() { bar_.shapes->pasteTheShape(); }
void PilePresenterModel::copyAllAsOneRow() { bar_.shapes->copyAllAsOneRow(); }

}  // namespace tavilune::app
