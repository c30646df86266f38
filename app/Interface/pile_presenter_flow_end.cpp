// The end of the Flow on the bar once everything was pasted: said for a
// while, then asked about once, or the Flow turned off, or left on.
#include <algorithm>
#include <cmath>

#include "app/Features/flow_model.h"
#include "app/Interface/pile_presenter_model.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "base/overloaded.h"

namespace tavilune::app {

void PilePresenterModel::followTheEndOfTheFlow(bool over, bool flowOn, bool announcing, double at) {
  if (!(over && flowOn)) {
    flowEnd_ = FlowEnd{FlowEnd::None{}};
    if (offer_ && std::holds_alternative<kit::NotifOffer::KeepFlowOn>(offer_->fact.value)) offer_.reset();
    if (!(over && !flowOn)) endedItself_ = false;
    wasOver_ = over;
    return;
  }
  // On again, the Flow no longer ended itself.
  endedItself_ = false;
  // A paste, a copy joining or the Flow switched off and on since the end
  // began to be said: what was said is no longer the end, so it starts
  // again from now, never ending the Flow under the person.
  if (std::holds_alternative<FlowEnd::Saying>(flowEnd_.value) && endMark_ != flowMark_) {
    flowEnd_ = FlowEnd{FlowEnd::None{}};
    wasOver_ = false;
  }
  std::visit(
      base::overloaded{
          [&](const FlowEnd::None&) {
            endMark_ = flowMark_;
            if (announcing && !wasOver_) {
              flowEnd_ = FlowEnd{FlowEnd::Saying{.since = at}};
            } else {
              flowEnd_ = FlowEnd{FlowEnd::Settled{}};
            }
          },
          [&](const FlowEnd::Saying& saying) {
            if (at < saying.since + needs_.metrics.timing.allPasted) return;
            SettingsStore* settings = models_.settingsStore;
            if (!endsFlows || settings == nullptr || settings->keepFlowOnAfterLastPaste()) {
              flowEnd_ = FlowEnd{FlowEnd::Settled{}};
            } else if (settings->askedToKeepFlowOn() || !proposalRules().isOn) {
              turnFlowOffAfterItsLastPaste();
            } else {
              // Stored before it shows: a question never seen is never asked again.
              settings->setAskedToKeepFlowOn(true);
              flowEnd_ = FlowEnd{FlowEnd::Asking{}};
              putUp({kit::NotifOffer::KeepFlowOn{}}, at);
            }
          },
          [&](const FlowEnd::Asking&) {
            if (!offer_) turnFlowOffAfterItsLastPaste();
          },
          [](const FlowEnd::Settled&) {},
      },
      flowEnd_.value);
  wasOver_ = true;
}

void PilePresenterModel::turnFlowOffAfterItsLastPaste() {
  flowEnd_ = FlowEnd{FlowEnd::Settled{}};
  if (models_.flow != nullptr && models_.flow->endFlowAfterLastPaste()) endedItself_ = true;
}

}  // namespace tavilune::app
