// Paste What Fits and the remembered forms, sharing the bar's work line.
#include <chrono>

#include "app/Controllers/shared_services.h"
#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Features/paste_what_fits.h"
#include "app/Features/remembered_forms.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/paste_flow_store.h"
#include "app/Controllers/feature_wiring.h"

namespace tavilune::app {

// Has to run before `makeRememberedForms`, which dereferences the `workSlot_` made here. `notif`,
// `flowServices` and `flow` must exist before either.
void FeatureWiring::makeFits() {
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  // One slot over the bar, lent to both features, so that their work lines go through the same
  // object instead of each writing its own.
  workSlot_ = std::make_unique<WorkSlot>(*needs_.notif);
  // Kept in a field because `fits` is handed the object itself and not ownership of it.
  focusedField_ = std::make_unique<LiveFocusedField>(
      LiveFocusedField::Needs{.accessibility = platform.accessibility,
                              .workspace = platform.workspace,
                              .clock = platform.executor.clock(),
                              .keyBudget = shared.keyBudget()});
  needs_.fits = std::make_unique<PasteWhatFits>(PasteWhatFits::Needs{
      .services = *needs_.flowServices,
      .flow = *needs_.flow,
      .focus = *focusedField_,
      .bar = needs_.notif.get(),
      .slot = *workSlot_,
      .measurer = shared.measurer(),
      .detector = &platform.dataDetector});
}

// The remembered forms follow Destination Mode, the Flow and the front
// application through a form reader of their own.
void FeatureWiring::makeRememberedForms() {
  // `workSlot_`, `formsStore_`, `flow`, `store` and `destinations` are all dereferenced below, so
  // each has to be made by now.
  AppPlatform& platform = needs_.platform;
  SharedServices& shared = needs_.shared;
  platform::Executor& executor = platform.executor;
  // The `now` closure captures this by reference and is called long after this method has
  // returned, so it has to name the executor's own clock and not a local copy.
  const platform::Clock& clock = executor.clock();
  // The reader is handed over as an owned object, unlike the slot and the stores, which are lent.
  // A replacement factory, when set, is called in place of building the live reader.
  needs_.forms = std::make_unique<RememberedForms>(RememberedForms::Needs{
      .forms = *formsStore_,
      .flow = *needs_.flow,
      .store = *needs_.store,
      .destinations = *needs_.destinations,
      .slot = *workSlot_,
      .reader = needs_.replacements.formsReader
                    ? needs_.replacements.formsReader()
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
            // Turns the clock's seconds into a time point counted from the epoch. The cast is
            // needed because a duration in doubles does not convert by itself to the system
            // clock's whole ticks; a fraction smaller than a tick is cut off. A reading of 1.5
            // gives the epoch plus 1500 ms.
            return kit::RememberedFormRecord::Time{} +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(clock.wallSeconds()));
          },
      .notif = needs_.notif.get()});
}

}  // namespace tavilune::app
