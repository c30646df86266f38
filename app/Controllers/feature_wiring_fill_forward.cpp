// Fill Forward with its own watch of the person, its own reader of the front
// window and the keyboard spot, calling the bar.
#include <algorithm>
#include <chrono>

#include "app/Controllers/app_state.h"
#include "app/Controllers/feature_wiring.h"
#include "app/Controllers/more_commands.h"

namespace tavilune::app {

void FeatureWiring::wireFillForward() {
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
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
  AppState& app = app_;
  app_.forward = std::make_unique<FillForwardModel>(FillForwardModel::Needs{
      .services = *app_.flowServices_,
      .person = *forwardWatch_,
      .spotter = *keyboardSpot_,
      .asker = *forwardReader_,
      .senses = app_.replacements_.tabSenses ? *app_.replacements_.tabSenses : app_.keys_->tabSenses(),
      .keys = platform.keys,
      .thenTab = *app_.thenTab,
      .measurer = shared.measurer(),
      .sleep = [](int ms) -> platform::Task<> {
        co_await platform::sleep(std::chrono::milliseconds(std::max(ms, 0)));
      },
      .timing = {},
      .detector = &platform.dataDetector});
  app_.forward->connect({
      .flow = *app_.flow,
      .show = [&app](const std::optional<kit::ForwardChooser>& chooser) { app.notif->setForward(chooser); },
      .say = [&app](std::optional<kit::FormNotif> says) { app.notif->setForwardSays(std::move(says)); },
      .refuse = [&app](const kit::NotifNotice& n) { app.notif->say(n, 0, 0); },
      .openPile =
          [&app] {
            using S = PilePresenter::PileState;
            if (app.notif->pileState == S::closed || app.notif->pileState == S::closing) {
              app.commands_->revealFlow("fillForward", false);
            }
          },
      .closePile =
          [&app] {
            using S = PilePresenter::PileState;
            if (app.notif->pileState == S::pulling || app.notif->pileState == S::open) {
              app.notif->closePile("fillForward", true);
            }
          },
      .onRunChanged = [&app](bool running) { app.destinations->runElsewhere = running; },
  });
  app_.notif->setForwardHooks(
      {.onForward = app_.callbacks_.bind([&app](const kit::ForwardHit& hit) { app.forward->choose(hit); })});
}

}  // namespace tavilune::app
