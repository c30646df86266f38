// The root's units, each over a record of what it reads and the hooks it
// calls back through; the models they read are made after them, so they
// hold the root's owning slots.
#include "app/Controllers/app_state.h"

namespace tavilune::app {

// Builds the root's five units, each from a record of the root's slots and a record of lambdas
// over this. When a unit calls a hook, it runs a method of the root, or of a sibling found through
// its member pointer at that moment. An earlier unit can therefore name a later one, as features_
// does with keys_ and commands_, but such a hook must not run before that sibling is made. shared_
// has to exist first because it is dereferenced here, and AppState must keep its address because
// the lambdas hold a bare this.
void AppState::makeUnits() {
  // Designated initializers follow the order the members are declared in, so a new field takes the
  // same place here as in the struct, and a reference left out does not compile. A hook left out
  // does compile, as an empty std::function that throws when called. The paper hook spells out its
  // return type because a lambda without one would return by value, not hand back the root's own
  // object.
  features_ = std::make_unique<FeatureWiring>(
      FeatureWiring::Needs{.platform = platform_,
                           .replacements = replacements_,
                           .shared = *shared_,
                           .callbacks = callbacks_,
                           .destinations = destinations,
                           .capture = capture,
                           .forward = forward,
                           .fits = fits,
                           .forms = forms,
                           .pasteChain = pasteChain_,
                           .flowServices = flowServices_,
                           .store = store,
                           .monitor = monitor,
                           .settingsStore = settingsStore,
                           .shortcutManager = shortcutManager,
                           .environment = environment,
                           .thenTab = thenTab,
                           .flow = flow,
                           .notif = notif,
                           .session = session,
                           .preferences = preferences},
      FeatureWiring::Hooks{.paper = [this]() -> PaperWiring& { return paper(); },
                           .tabSenses = [this] { return keys_->tabSenses(); },
                           .revealFlow = [this](const std::string& by,
                                                bool finding) { commands_->revealFlow(by, finding); },
                           .keep = [this](platform::Subscription s) { keep(std::move(s)); }});
  // The coordinator slot is passed on while still empty: it holds null after a launch and an
  // object once services have started. Code that reads it has to look at the time of use and allow
  // for null.
  keys_ = std::make_unique<KeyWiring>(
      KeyWiring::Needs{.platform = platform_,
                       .replacements = replacements_,
                       .shared = *shared_,
                       .callbacks = callbacks_,
                       .thenTab = thenTab,
                       .hotKeys = hotKeys,
                       .coordinator = coordinator,
                       .pasteChain = pasteChain_,
                       .store = store,
                       .monitor = monitor,
                       .settingsStore = settingsStore,
                       .shortcutManager = shortcutManager,
                       .feedback = feedback,
                       .environment = environment,
                       .destinations = destinations,
                       .forward = forward,
                       .flow = flow,
                       .next = next,
                       .notif = notif,
                       .session = session},
      KeyWiring::Hooks{.showFlow = [this](bool finding) { showFlow(finding); },
                       .runFromKey = [this](kit::MoreCommand command) { runFromKey(command); },
                       .keep = [this](platform::Subscription s) { keep(std::move(s)); }});
  // Its hooks reach one unit made before it and one made after it. screens_ is still null while
  // this constructor runs, so firstLaunch may only be asked for once makeUnits has finished.
  lifecycle_ = std::make_unique<Lifecycle>(
      Lifecycle::Needs{.platform = platform_,
                       .shared = *shared_,
                       .shortcutManager = shortcutManager,
                       .settingsStore = settingsStore,
                       .store = store,
                       .monitor = monitor,
                       .feedback = feedback,
                       .environment = environment,
                       .destinations = destinations,
                       .capture = capture,
                       .thenTab = thenTab,
                       .forward = forward,
                       .flow = flow,
                       .sessionStore = sessionStore,
                       .session = session,
                       .hotKeys = hotKeys,
                       .coordinator = coordinator},
      Lifecycle::Hooks{.makeCoordinator = [this] { keys_->makeCoordinator(); },
                       .firstLaunch = [this] { return screens_->firstLaunch(); },
                       .keep = [this](platform::Subscription s) { keep(std::move(s)); }});
  // prepareForTermination leads to the same root method from here and from the screens below, so a
  // change to the shutdown steps belongs in that method and not in either unit.
  commands_ = std::make_unique<MoreCommands>(
      MoreCommands::Needs{.platform = platform_,
                          .shared = *shared_,
                          .store = store,
                          .settingsStore = settingsStore,
                          .environment = environment,
                          .destinations = destinations,
                          .capture = capture,
                          .forward = forward,
                          .flow = flow,
                          .next = next,
                          .fits = fits,
                          .notif = notif,
                          .preferences = preferences},
      MoreCommands::Hooks{.openSettings =
                              [this] {
                                // The shell's function is looked up on each call, so one set after
                                // makeUnits still takes effect; while none is set the hook does
                                // nothing.
                                if (shell_.openSettings) shell_.openSettings();
                              },
                          .prepareForTermination = [this] { prepareForTermination(); },
                          .paper = [this]() -> PaperWiring& { return paper(); }});
  // Made last, so the keys_ its hook uses already exists. tapTellsOfKeys is passed as a question
  // and not as a value, which gives the screens the answer of the moment they ask.
  screens_ = std::make_unique<ScreensWiring>(
      ScreensWiring::Needs{.platform = platform_,
                           .replacements = replacements_,
                           .shared = *shared_,
                           .callbacks = callbacks_,
                           .pasteChain = pasteChain_,
                           .store = store,
                           .monitor = monitor,
                           .settingsStore = settingsStore,
                           .shortcutManager = shortcutManager,
                           .environment = environment,
                           .capture = capture,
                           .flow = flow,
                           .forms = forms,
                           .notif = notif,
                           .session = session,
                           .preferences = preferences,
                           .hotKeys = hotKeys,
                           .coordinator = coordinator},
      ScreensWiring::Hooks{.putBarBack =
                               [this] {
                                 // As with openSettings, an unset shell function is passed over,
                                 // so the screens can call this without knowing whether a bar is
                                 // attached.
                                 if (shell_.putBarBack) shell_.putBarBack();
                               },
                           .prepareForTermination = [this] { prepareForTermination(); },
                           .exportDiagnostics = [this] { exportDiagnostics(); },
                           .tapTellsOfKeys = [this] { return keys_->tapTellsOfKeys(); }});
}

}  // namespace tavilune::app
