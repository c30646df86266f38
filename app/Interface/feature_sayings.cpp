// What feature models have the bar say, and Fill Forward's chooser.
#include "app/Interface/feature_sayings.h"

#include "app/Interface/shape_chooser.h"
#include "base/check.h"

namespace tavilune::app {

// Checked here because the hook is later called without a test.
FeatureSayings::FeatureSayings(BarSide& side, Hooks hooks) : side_(side), hooks_(std::move(hooks)) {
  TAVILUNE_CHECK(static_cast<bool>(hooks_.dragsOut));
}

void FeatureSayings::setFormSays(std::optional<kit::FormNotif> says) {
  formSays_ = std::move(says);
  tellTheTapAboutEscape();
  side_.presenter.refresh(true);
}

// The tap is not told, as this line has no part in deciding Escape.
void FeatureSayings::setWorkSays(std::optional<kit::FormNotif> says) {
  workSays_ = std::move(says);
  side_.presenter.refresh(true);
}

void FeatureSayings::setForwardSays(std::optional<kit::FormNotif> says) {
  forwardSays_ = std::move(says);
  tellTheTapAboutEscape();
  side_.presenter.refresh(true);
}

void FeatureSayings::setForward(std::optional<kit::ForwardChooser> chooser) {
  if (chooser == forward_) return;
  // Only an arriving chooser makes the shapes forget; taking one away leaves them.
  if (chooser) side_.parts.shapes->forget();
  forward_ = std::move(chooser);
  side_.presenter.rebuild(ui::Curve::easeInOut(side_.metrics.motion.reduced));
}

// With no line set this is the empty workSays_, so the reference always has something to refer to.
const std::optional<kit::FormNotif>& FeatureSayings::saying() const {
  return formSays_ ? formSays_ : forwardSays_ ? forwardSays_ : workSays_;
}

// The pile takes Escape while pulled or open, unless a copy is being dragged out. Otherwise the
// leading line decides alone: a form line without escape also silences a forward line that has it.
void FeatureSayings::tellTheTapAboutEscape() {
  const PilePresenter::PileState pile = side_.presenter.pileState;
  const bool pileTakes =
      (pile == PilePresenter::PileState::pulling || pile == PilePresenter::PileState::open) && !hooks_.dragsOut();
  const std::optional<kit::FormNotif>& inCharge = formSays_ ? formSays_ : forwardSays_;
  side_.presenter.takesEscapeForTap = pileTakes || (inCharge && inCharge->escape);
}

}  // namespace tavilune::app
