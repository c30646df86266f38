// Destination Mode: the pieces that fill another application's form field by
// field, the model over them and what it tells capture and the Flow.
#include <algorithm>
#include <chrono>

#include "app/Controllers/paste_chain.h"
#include "app/Controllers/shared_services.h"
#include "app/Features/capture_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/paper_preferences.h"
#include "app/Paper/paper_wiring.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "app/Controllers/feature_wiring.h"
#include "app/Features/destination_mode_model.h"
#include "app/Interface/destination_overlay.h"
#include "app/Services/destination_keys.h"

namespace tavilune::app {

// Builds the chain that fills a form field by field, then the model over it, then its links to
// capture and the Flow. The model is given the fill coordinator, which is given the field
// executor, which delivers through the paste chain. makeFills must run before makeDestinationMode,
// which dereferences fills_, and wireDestinations needs both the destinations and capture models
// in their slots.
void FeatureWiring::makeFills() {
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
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
      .delivery = needs_.pasteChain->delivery(),
      .store = *needs_.store,
      .person = *personWatch_,
      .sleep = [](int ms) -> platform::Task<> {
        // A negative wait becomes zero: -20 gives 0, while 40 stays 40. The lambda captures
        // nothing and ms is copied into the coroutine's frame, so a suspended sleep does not
        // depend on the closure still existing.
        co_await platform::sleep(std::chrono::milliseconds(std::max(ms, 0)));
      },
      .deleteKey =
          [&platform] {
            // The captured reference leads to the platform object and not to this method's local
            // name, so the key can be posted long after makeFills has returned.
            return DestinationKeys::postDelete(platform.keys, platform.journal, platform.executor.main());
          },
      .timing = fieldTiming});
  // Made last because it works over the three pieces above, sharing one reader and one person
  // watch with the field executor. canFill keeps its own probe and asks it at each check, not once
  // at launch.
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
  // A replacement gets the real fill coordinator, so makeFills is needed in this case too. The
  // early return leaves both the overlay pointer and clipboardClearer_ null, and code that uses
  // either must allow for that.
  if (needs_.replacements.destinations) {
    needs_.destinations = needs_.replacements.destinations(*fills_);
    return;
  }
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  base::WeakCallbacks& callbacks = needs_.callbacks;
  platform::Executor& executor = platform.executor;
  const ui::TextMeasurer& measurer = shared.measurer();
  // Held as a member because the clearClipboard callback reaches it through this, long after the
  // method ends.
  clipboardClearer_ = std::make_unique<OwnClipboardClearer>(OwnClipboardClearer::Needs{
      .pasteboard = shared.pasteboard(), .access = shared.pasteboardAccess(), .monitor = *needs_.monitor});
  auto overlay = std::make_unique<DestinationOverlay>(DestinationOverlay::Needs{.windows = platform.windowServer,
                                                                               .screens = platform.screens,
                                                                               .executor = executor,
                                                                               .mouse = platform.mouse,
                                                                               .preferences = *needs_.preferences,
                                                                               .appearance = platform.appearance,
                                                                               .measurer = measurer});
  destinationOverlay_ = overlay.get();
  // Both clipboard callbacks must return a result, so each is bound with a busy answer to give
  // when the root is gone.
  needs_.destinations = std::make_unique<DestinationModeModel>(DestinationModeModel::Needs{
      .mode = *fills_,
      .fields = *fieldExecutor_,
      .store = *needs_.store,
      .environment = *needs_.environment,
      .probe = shared.probe(),
      .reader = *formReader_,
      .overlay = std::move(overlay),
      .writeClipboard = callbacks.bindOr(kit::PasteTransaction::Written::busy(),
                                         [this](const std::vector<core::Representation>& representations) {
                                           return needs_.pasteChain->writer().write(representations, *needs_.monitor);
                                         }),
      .clearClipboard = callbacks.bindOr(OwnClipboardClearer::Cleared::busy,
                                         [this] { return clipboardClearer_->clear(); }),
      .lineIsTimed =
          [&appearance = platform.appearance] {
            // One snapshot is taken per call so that both flags come from the same moment. The
            // line is timed only when neither aid is on: with voiceOver false and switchControl
            // true the result is false.
            const platform::Appearance now = appearance.current();
            return !now.voiceOver && !now.switchControl;
          },
      .executor = executor,
      .journal = platform.journal,
      .measurer = measurer,
      .maxItems = callbacks.bind([this] { return needs_.settingsStore->settings().maxItems; })});
}

// Destination Mode ends capture and redraws the bar.
void FeatureWiring::wireDestinations() {
  hooks_.keep(needs_.destinations->phase.stream().sink(
      needs_.platform.executor, [this](DestinationModel::Phase p) {
        // Each phase other than idle calls leave, so it may arrive again, or with no capture under
        // way. Idle is passed over so that the end of Destination Mode does not end a capture.
        if (p != DestinationModel::Phase::idle) needs_.capture->leave("destination");
      }));
  // The paper wiring is asked for inside the callback, so connecting capture does not cause it to
  // be made.
  needs_.capture->connect({.openPermissions = [this] { hooks_.paper().openFirstLaunch("reopened", "permissions"); }});
  needs_.destinations->connect({.onFlowChanged = [this] {
    // The feedback setting is read at each change, so switching it in the settings needs no new
    // connection.
    needs_.flow->updateHUD(needs_.settingsStore->settings().copyFeedbackEnabled);
  }});
}

}  // namespace tavilune::app
