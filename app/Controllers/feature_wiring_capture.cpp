// Capture over its readers and its own overlay, the picture reader's still
// and recognition off the main thread.
#include "app/Controllers/shared_services.h"
#include "app/Features/capture_model.h"
#include "app/Features/environment_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/session_persister.h"
#include "app/Interface/paper_preferences.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/settings_store.h"
#include "app/Controllers/feature_wiring.h"
#include "app/Interface/capture_overlay.h"
#include "app/Services/CaptureReader/live_capture_reader.h"
#include "app/Services/PictureReader/screen_picture_reader.h"

namespace tavilune::app {

// Assembles capture from an accessibility reader, a picture reader and an overlay, and puts the
// finished model in the root's slot. The model owns both readers and the overlay, while the still
// taker and recognizer under the picture reader stay with this unit. The store, environment and
// preferences must exist beforehand; the settings, session and Flow are reached through their
// slots when a callback runs.
void FeatureWiring::makeCapture() {
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  base::WeakCallbacks& callbacks = needs_.callbacks;
  platform::Executor& executor = platform.executor;
  const ui::TextMeasurer& measurer = shared.measurer();
  stillTaker_ = std::make_unique<ScreenStillTaker>(platform.screenStills, platform.workspace.ownPid());
  recognizer_ = std::make_unique<TextRecognizer>(executor);
  // The rightToLeft closure captures this by reference. It is itself a reference, so the closure
  // refers to the platform's object and stays valid after this method returns.
  platform::System& system = platform.system;
  auto overlay = std::make_unique<CaptureOverlay>(CaptureOverlay::Needs{.windows = platform.windowServer,
                                                                       .screens = platform.screens,
                                                                       .preferences = *needs_.preferences,
                                                                       .appearance = platform.appearance,
                                                                       .measurer = measurer});
  // Has to come before the overlay is moved into the model, which leaves the local pointer null.
  // The raw pointer is good only while that model lives.
  captureOverlay_ = overlay.get();
  // maxItems is a callback and not a number, so a limit changed in the settings counts the next
  // time the model asks.
  needs_.capture = std::make_unique<CaptureModel>(CaptureModel::Needs{
      .store = *needs_.store,
      .environment = *needs_.environment,
      .probe = shared.probe(),
      .reader = std::make_unique<LiveCaptureReader>(LiveCaptureReader::Needs{.accessibility = platform.accessibility,
                                                                             .workspace = platform.workspace,
                                                                             .system = system,
                                                                             .clock = executor.clock(),
                                                                             .executor = executor,
                                                                             .keyBudget = shared.keyBudget()}),
      .overlay = std::move(overlay),
      .picture = std::make_unique<ScreenPictureReader>(*stillTaker_, *recognizer_, ScreenAccess(system),
                                                       executor.clock(), platform.journal),
      .remembers = CaptureModel::Remembered::beside(platform.defaults),
      .rightToLeft = [&system] { return system.writesRightToLeft(); },
      .executor = executor,
      .journal = platform.journal,
      .measurer = measurer,
      .maxItems = callbacks.bind([this] { return needs_.settingsStore->settings().maxItems; }),
      .afterRemoval = callbacks.bind([this] {
        // A removal changes what the session should hold, so a save is requested before the bar is
        // redrawn.
        needs_.session->saveSoon();
        needs_.flow->updateHUD(needs_.settingsStore->settings().copyFeedbackEnabled);
      })});
}

}  // namespace tavilune::app
