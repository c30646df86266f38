// Fill Forward with its own watch of the person, its own reader of the front
// window and the keyboard spot, calling the bar.
#include <algorithm>
#include <chrono>

#include "app/Controllers/shared_services.h"
#include "app/Features/destination_model.h"
#include "app/Features/fill_forward_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/then_tab_model.h"
#include "app/Controllers/feature_wiring.h"

namespace tavilune::app {

// The watch, the reader and the keyboard spot are set first because the model below is handed what
// they point to, so these fields have to stay filled while it lives. `flowServices`, `thenTab` and
// `flow` are dereferenced here as well and must already exist.
void FeatureWiring::wireFillForward() {
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  platform::Executor& executor = platform.executor;
  forwardWatch_ = makePersonWatch();
  forwardReader_ = std::make_unique<LiveFormReader>(LiveFormReader::Needs{.accessibility = platform.accessibility,
                                                                          .workspace = platform.workspace,
                                                                          .clock = executor.clock(),
                                                                          .executor = executor,
                                                                          .keyBudget = shared.keyBudget()});
  keyboardSpot_ = std::make_unique<LiveKeyboardSpot>(LiveKeyboardSpot::Needs{.accessibility = platform.accessibility,
                                                                             .workspace = platform.workspace,
                                                                             .clock = executor.clock(),
                                                                             .keyBudget = shared.keyBudget()});
  // Replacement senses win over live ones; `hooks_.tabSenses()` is asked only when none were
  // given.
  needs_.forward = std::make_unique<FillForwardModel>(FillForwardModel::Needs{
      .services = *needs_.flowServices,
      .person = *forwardWatch_,
      .spotter = *keyboardSpot_,
      .asker = *forwardReader_,
      .senses = needs_.replacements.tabSenses ? *needs_.replacements.tabSenses : hooks_.tabSenses(),
      .keys = platform.keys,
      .thenTab = *needs_.thenTab,
      .measurer = shared.measurer(),
      .sleep = [](int ms) -> platform::Task<> {
        // A negative wait is raised to zero: -5 sleeps 0 ms, 40 sleeps 40 ms.
        co_await platform::sleep(std::chrono::milliseconds(std::max(ms, 0)));
      },
      .timing = {},
      .detector = &platform.dataDetector});
  // Connected once the model exists, since the hooks tie its run to the bar and the pile.
  // `onRunChanged` copies the run's state into `destinations->runElsewhere`, which the paste
  // coordinator receives among its flags.
  needs_.forward->connect({
      .flow = *needs_.flow,
      .show = [this](const std::optional<kit::ForwardChooser>& chooser) { needs_.notif->setForward(chooser); },
      .say = [this](std::optional<kit::FormNotif> says) { needs_.notif->setForwardSays(std::move(says)); },
      .refuse = [this](const kit::NotifNotice& n) { needs_.notif->say(n, 0, 0); },
      .openPile =
          [this] {
            using S = PilePresenter::PileState;
            // A closing pile counts as closed and is revealed again. One that is being pulled or
            // already open is left as it is, so asking twice does not reveal it twice.
            if (needs_.notif->pileState == S::closed || needs_.notif->pileState == S::closing) {
              hooks_.revealFlow("fillForward", false);
            }
          },
      .closePile =
          [this] {
            using S = PilePresenter::PileState;
            // The mirror of `openPile`: a pile already closed or on its way there gets no second
            // close.
            if (needs_.notif->pileState == S::pulling || needs_.notif->pileState == S::open) {
              needs_.notif->closePile("fillForward", true);
            }
          },
      .onRunChanged = [this](bool running) { needs_.destinations->runElsewhere = running; },
  });
  // Closes the circle: the bar shows the chooser the model sent through `show`, and the person's
  // pick comes back here as a hit for `choose`. The binding drops a pick that arrives after the
  // guard's owner is gone.
  needs_.notif->setForwardHooks(
      {.onForward = needs_.callbacks.bind([this](const kit::ForwardHit& hit) { needs_.forward->choose(hit); })});
}

}  // namespace tavilune::app
