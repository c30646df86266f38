// The end of the Flow on the bar.
#include "app/Interface/flow_end_on_the_bar.h"

#include "app/Features/flow_model.h"
#include "app/Interface/bar_timed_facts.h"
#include "app/Services/settings_store.h"
#include "base/overloaded.h"

namespace tavilune::app {

FlowEndOnTheBar::FlowEndOnTheBar(BarSide& side) : side_(side) {}

void FlowEndOnTheBar::noteTheFlow(const core::FlowStatusView& status) {
  if (status.enabled != lastEnabled_) ++flowMark_.switches;
  lastEnabled_ = status.enabled;
  flowMark_.total = status.flow_total;
  flowMark_.done = status.flow_done;
}

std::optional<double> FlowEndOnTheBar::deadline() const {
  const auto* saying = std::get_if<FlowEnd::Saying>(&flowEnd_.value);
  if (saying == nullptr) return std::nullopt;
  return saying->since + side_.metrics.timing.allPasted;
}

void FlowEndOnTheBar::follow(bool over, bool flowOn, bool announcing, double at) {
  BarTimedFacts& facts = *side_.parts.facts;
  if (!(over && flowOn)) {
    flowEnd_ = FlowEnd{FlowEnd::None{}};
    if (facts.offer() && std::holds_alternative<kit::NotifOffer::KeepFlowOn>(facts.offer()->fact.value)) {
      facts.dropOffer();
    }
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
            if (at < saying.since + side_.metrics.timing.allPasted) return;
            SettingsStore* settings = side_.models.settingsStore;
            if (!side_.presenter.endsFlows || settings == nullptr || settings->keepFlowOnAfterLastPaste()) {
              flowEnd_ = FlowEnd{FlowEnd::Settled{}};
            } else if (settings->askedToKeepFlowOn() || !side_.presenter.proposalRules().isOn) {
              turnFlowOffAfterItsLastPaste();
            } else {
              // Stored before it shows: a question never seen is never asked again.
              settings->setAskedToKeepFlowOn(true);
              flowEnd_ = FlowEnd{FlowEnd::Asking{}};
              facts.putUp({kit::NotifOffer::KeepFlowOn{}}, at);
            }
          },
          [&](const FlowEnd::Asking&) {
            if (!facts.offer()) turnFlowOffAfterItsLastPaste();
          },
          [](const FlowEnd::Settled&) {},
      },
      flowEnd_.value);
  wasOver_ = true;
}

void FlowEndOnTheBar::turnFlowOffAfterItsLastPaste() {
  flowEnd_ = FlowEnd{FlowEnd::Settled{}};
  if (side_.models.flow != nullptr && side_.models.flow->endFlowAfterLastPaste()) endedItself_ = true;
}

}  // namespace tavilune::app
