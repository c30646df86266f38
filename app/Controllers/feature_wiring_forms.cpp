// Paste What Fits and the remembered forms, sharing the bar's work line.
#include <chrono>

#include "app/Controllers/app_state.h"
#include "app/Controllers/feature_wiring.h"

namespace tavilune::app {

void FeatureWiring::makeFits() {
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  workSlot_ = std::make_unique<WorkSlot>(*app_.notif);
  focusedField_ = std::make_unique<LiveFocusedField>(
      LiveFocusedField::Needs{.accessibility = platform.accessibility,
                              .workspace = platform.workspace,
                              .clock = platform.executor.clock(),
                              .keyBudget = shared.keyBudget()});
  app_.fits = std::make_unique<PasteWhatFits>(PasteWhatFits::Needs{
      .services = *app_.flowServices_,
      .flow = *app_.flow,
      .focus = *focusedField_,
      .bar = app_.notif.get(),
      .slot = *workSlot_,
      .measurer = shared.measurer(),
      .detector = &platform.dataDetector});
}

// The remembered forms follow Destination Mode, the Flow and the front
// application through a form reader of their own.
void FeatureWiring::makeRememberedForms() {
  AppPlatform& platform = app_.platform_;
  SharedServices& shared = *app_.shared_;
  platform::Executor& executor = platform.executor;
  const platform::Clock& clock = executor.clock();
  app_.forms = std::make_unique<RememberedForms>(RememberedForms::Needs{
      .forms = *formsStore_,
      .flow = *app_.flow,
      .store = *app_.store,
      .destinations = *app_.destinations,
      .slot = *workSlot_,
      .reader = app_.replacements_.formsReader
                    ? app_.replacements_.formsReader()
                    : std::make_unique<LiveFormReader>(LiveFormReader::Needs{.accessibility = platform.accessibility,
                                                                             .workspace = platform.workspace,
                                                                             .clock = clock,
                                                                             .executor = executor,
                                                                             .keyBudget = shared.keyBudget()}),
      .accessibilityGranted = shared.probe().isAccessibilityGranted,
      .workspace = platform.workspace,
      .executor = executor,
      .journal = platform.journal,
      .measurer = shared.measurer(),
      .now =
          [&clock] {
            return kit::RememberedFormRecord::Time{} +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(clock.wallSeconds()));
          },
      .notif = app_.notif.get()});
}

}  // namespace tavilune::app
