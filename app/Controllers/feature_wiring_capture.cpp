// Capture over its readers and its own overlay, the picture reader's still
// and recognition off the main thread.
#include "app/Controllers/app_state.h"
#include "app/Controllers/feature_wiring.h"
#include "app/Interface/capture_overlay.h"
#include "app/Services/CaptureReader/live_capture_reader.h"
#include "app/Services/PictureReader/screen_picture_reader.h"

namespace tavilune::app {

void FeatureWiring::makeCapture() {
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  base::WeakCallbacks& callbacks = app_.callbacks_;
  platform::Executor& executor = platform.executor;
  const ui::TextMeasurer& measurer = shared.measurer();
  stillTaker_ = std::make_unique<ScreenStillTaker>(platform.screenStills, platform.workspace.ownPid());
  recognizer_ = std::make_unique<TextRecognizer>(executor);
  platform::System& system = platform.system;
  AppState& app = app_;
  app_.capture = std::make_unique<CaptureModel>(CaptureModel::Needs{
      .store = *app_.store,
      .environment = *app_.environment,
      .probe = shared.probe(),
      .reader = std::make_unique<LiveCaptureReader>(LiveCaptureReader::Needs{.accessibility = platform.accessibility,
                                                                             .workspace = platform.workspace,
                                                                             .system = system,
                                                                             .clock = executor.clock(),
                                                                             .executor = executor,
                                                                             .keyBudget = shared.keyBudget()}),
      .overlay = std::make_unique<CaptureOverlay>(CaptureOverlay::Needs{.windows = platform.windowServer,
                                                                        .screens = platform.screens,
                                                                        .preferences = *app_.preferences,
                                                                        .appearance = platform.appearance,
                                                                        .measurer = measurer}),
      .picture = std::make_unique<ScreenPictureReader>(*stillTaker_, *recognizer_, ScreenAccess(system),
                                                       executor.clock(), platform.journal),
      .remembers = CaptureModel::Remembered::beside(platform.defaults),
      .rightToLeft = [&system] { return system.writesRightToLeft(); },
      .executor = executor,
      .journal = platform.journal,
      .measurer = measurer,
      .maxItems = callbacks.bind([&app] { return app.settingsStore->settings().maxItems; }),
      .afterRemoval = callbacks.bind([&app] {
        app.session->saveSoon();
        app.flow->updateHUD(app.settingsStore->settings().copyFeedbackEnabled);
      })});
}

}  // namespace tavilune::app
