// The order the form features are made in, and the person watch each one types past.
#include "app/Controllers/feature_wiring.h"

#include "app/Features/capture_model.h"
#include "app/Features/destination_model.h"
#include "app/Features/flow_model.h"
#include "app/Interface/pile_presenter.h"
#include "app/Services/global_shortcut_manager.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/key_tags.h"

namespace tavilune::app {

// Makes the form features in dependency order and supplies the watches that notice the person at
// the keyboard or mouse. Destination Mode, the Flow and the pile must already be in their slots,
// since they are dereferenced at once; capture is made before it is attached to them.
void FeatureWiring::makeFormFeatures() {
  needs_.destinations->attach(*needs_.flow, *needs_.notif);
  makeCapture();
  needs_.capture->attach(*needs_.flow, *needs_.notif, *needs_.destinations);
  makeFits();
  formsStore_ = std::make_unique<RememberedFormsStore>(
      RememberedFormsStore::Needs{.files = needs_.platform.files,
                                  .journal = needs_.platform.journal,
                                  .executor = needs_.platform.executor});
  makeRememberedForms();
}

// Every call returns a new watch owned by the caller. The paste key code is read through this when
// asked for, so it follows the manager's current chords, and the watch must not outlive this unit.
std::unique_ptr<PersonWatch> FeatureWiring::makePersonWatch() {
  AppPlatform& platform = needs_.platform;
  return std::make_unique<PersonWatch>(PersonWatch::Needs{
      .monitors = platform.eventMonitors,
      .keys = platform.keys,
      .clock = platform.executor.clock(),
      .main = platform.executor.main(),
      .pasteKeyCode = [this] { return needs_.shortcutManager->chords()->nativePasteKeyCode; },
      .ownTag = KeyTags::ownEvent});
}

}  // namespace tavilune::app
