// The order the form features are made in, and the person watch each one types past.
#include "app/Controllers/feature_wiring.h"

#include "app/Controllers/app_state.h"
#include "app/Services/key_tags.h"

namespace tavilune::app {

void FeatureWiring::makeFormFeatures() {
  app_.destinations->attach(*app_.flow, *app_.notif);
  makeCapture();
  app_.capture->attach(*app_.flow, *app_.notif, *app_.destinations);
  makeFits();
  formsStore_ = std::make_unique<RememberedFormsStore>(
      RememberedFormsStore::Needs{.files = app_.platform_.files, .journal = app_.platform_.journal});
  makeRememberedForms();
}

std::unique_ptr<PersonWatch> FeatureWiring::makePersonWatch() {
  AppPlatform& platform = app_.platform_;
  return std::make_unique<PersonWatch>(PersonWatch::Needs{
      .monitors = platform.eventMonitors,
      .keys = platform.keys,
      .clock = platform.executor.clock(),
      .main = platform.executor.main(),
      .pasteKeyCode = [&app = app_] { return app.shortcutManager->chords()->nativePasteKeyCode; },
      .ownTag = KeyTags::ownEvent});
}

}  // namespace tavilune::app
