// Destination Mode: the pieces that fill another application's form field by
// field, the model over them and what it tells capture and the Flow.
#include <algorithm>
#include <chrono>

#include "app/Controllers/app_state.h"
#include "app/Controllers/feature_wiring.h"
#include "app/Features/destination_mode_model.h"
#include "app/Interface/destination_overlay.h"
#include "app/Services/destination_keys.h"

namespace tavilune::app {

void FeatureWiring::makeFills() {
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  platform::Executor& executor = platform.executor;
  formReader_ = std::make_unique<LiveFormReader>(LiveFormReader::Needs{
      .accessibility = platform.accessibility,
      .workspace = platform.workspace,
      .clock = executor.clock(),
      .executor = executor,
      .keyBudget = shared.keyBudget()});
  personWatch_ = makePersonWatch();
  fieldExecutor_ = std::make_unique<DestinationExecutor>(DestinationExecutor::Needs{
      .reader = *formReader_,
      .delivery = app_.pasteChain_->delivery(),
      .store = *app_.store,
      .person = *personWatch_,
      .sleep = [](int ms) -> platform::Task<> {
        co_await platform::sleep(std::chrono::milliseconds(std::max(ms, 0)));
      },
      .deleteKey =
          [&platform] {
            return DestinationKeys::postDelete(platform.keys, platform.journal, platform.executor.main());
          },
      .timing = AppState::fieldTiming});
  fills_ = std::make_unique<DestinationModeCoordinator>(DestinationModeCoordinator::Needs{
      .reader = *formReader_,
      .executor = *fieldExecutor_,
      .person = *personWatch_,
      .canFill = [probe = shared.probe()] { return probe.isAccessibilityGranted(); },
      .journal = platform.journal,
      .queues = executor});
}

// Destination Mode over the front window's form, drawing through its own overlay.
void FeatureWiring::makeDestinationMode() {
  if (app_.replacements_.destinations) {
    app_.destinations = app_.replacements_.destinations(*fills_);
    return;
  }
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  base::WeakCallbacks& callbacks = app_.callbacks_;
  platform::Executor& executor = platform.executor;
  const ui::TextMeasurer& measurer = shared.measurer();
  clipboardClearer_ = std::make_unique<OwnClipboardClearer>(OwnClipboardClearer::Needs{
      .pasteboard = shared.pasteboard(), .access = shared.pasteboardAccess(), .monitor = *app_.monitor});
  auto overlay = std::make_unique<DestinationOverlay>(DestinationOverlay::Needs{.windows = platform.windowServer,
                                                                               .screens = platform.screens,
                                                                               .executor = executor,
                                                                               .mouse = platform.mouse,
                                                                               .preferences = *app_.preferences,
                                                                               .appearance = platform.appearance,
                                                                               .measurer = measurer});
  destinationOverlay_ = overlay.get();
  AppState& app = app_;
  app_.destinations = std::make_unique<DestinationModeModel>(DestinationModeModel::Needs{
      .mode = *fills_,
      .fields = *fieldExecutor_,
      .store = *app_.store,
      .environment = *app_.environment,
      .probe = shared.probe(),
      .reader = *formReader_,
      .overlay = std::move(overlay),
      .writeClipboard = callbacks.bindOr(kit::PasteTransaction::Written::busy(),
                                         [&app](const std::vector<core::Representation>& representations) {
                                           return app.pasteChain_->writer().write(representations, *app.monitor);
                                         }),
      .clearClipboard = callbacks.bindOr(OwnClipboardClearer::Cleared::busy,
                                         [this] { return clipboardClearer_->clear(); }),
      .lineIsTimed =
          [&appearance = platform.appearance] {
            const platform::Appearance now = appearance.current();
            return !now.voiceOver && !now.switchControl;
          },
      .executor = executor,
      .journal = platform.journal,
      .measurer = measurer,
      .maxItems = callbacks.bind([&app] { return app.settingsStore->settings().maxItems; })});
}

// Destination Mode ends capture and redraws the bar.
void FeatureWiring::wireDestinations() {
  AppState& app = app_;
  app_.cancellables_.push_back(app_.destinations->phase.stream().sink(
      app_.platform_.executor, [&app](DestinationModel::Phase p) {
        if (p != DestinationModel::Phase::idle) app.capture->leave("destination");
      }));
  app_.capture->connect({.openPermissions = [&app] { app.paper().openFirstLaunch("reopened", "permissions"); }});
  app_.destinations->connect({.onFlowChanged = [&app] {
    app.flow->updateHUD(app.settingsStore->settings().copyFeedbackEnabled);
  }});
}

}  // namespace tavilune::app
