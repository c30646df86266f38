/*
 * Starts the hot keys, proposals and menu once, and builds the settings window and what it needs
 * when first asked for. The settings adapter is made a single time and shared by the window and by
 * the controller that measures ahead of it. That early work may begin once fonts are warm; the
 * first opening takes over its results and ends it. The adapter's requests come back through a set
 * of doors, which lead to alerts, the open panel and the workspace. Dialogs attach to the settings
 * window while it is visible.
 */
#include "app/Paper/paper_wiring.h"

#include "base/check.h"
#include "kit/Paste/file_url.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {

// The checks read the members because the parameters have been moved from by then. The fields left
// out, measurer, doors and whenFontsWarm, may be empty and are tested where they are used.
PaperWiring::PaperWiring(Needs needs, std::unique_ptr<HealthCheckOpener> healthCheck)
    : needs_(std::move(needs)), healthCheck_(std::move(healthCheck)) {
  TAVILUNE_CHECK(healthCheck_ && needs_.window.isComplete() && needs_.openAtLoginIsOn &&
                 needs_.putBarBack && needs_.prepareForTermination);
}

// A second call returns before doing anything, since it would start the hot keys again and add a
// second set of subscriptions. The subscriptions are kept in cancellables_ for the life of this
// object. A tier change before the settings were ever opened builds the adapter here.
void PaperWiring::start() {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (std::exchange(started_, true)) return;
  needs_.hotKeys.start();
  joinProposals();
  // The Shortcuts pane lists by the tier: a new tier rebuilds the screen's states.
  cancellables_.push_back(needs_.tier.changes().sink(
      needs_.window.executor, callbacks_.bind([this](const kit::Tier&) { settingsModel().refresh(); })));
  installMenu();
  // Only a launch that warms its fonts: a stand-in measurer, or text used
  // before launch, leaves the first opening as it is.
  if (!needs_.measurer && needs_.whenFontsWarm)
    needs_.whenFontsWarm(callbacks_.bind([this] { measureSettingsAhead(); }));
}

// The settings window and the work done ahead of it must get the same measurer, or text measured
// early would be of no use to the window. The own one is made once and kept, so the returned
// reference stays valid as long as this object.
const ui::TextMeasurer& PaperWiring::settingsMeasurer() {
  if (needs_.measurer) return *needs_.measurer;
  if (!ownMeasurer_) ownMeasurer_ = std::make_unique<ui::PangoTextMeasurer>();
  return *ownMeasurer_;
}

SettingsWindowController::Needs PaperWiring::settingsWindowNeeds() {
  return SettingsWindowController::Needs{
      .services = needs_.window.services(settingsMeasurer()),
      .screens = needs_.screens,
      .journal = needs_.journal,
      .ask = callbacks_.bind([this](const paper::PaneQuestion& q, std::function<void(bool)> answer) {
        ask(q.title, q.message, q.yes, q.destructive, std::move(answer));
      })};
}

// Does nothing once the window exists: a person who opens the settings before the fonts are warm
// gets a window that measures for itself. The scale is read now, so a display change between this
// and the opening is not followed.
void PaperWiring::measureSettingsAhead() {
  if (settingsWindow_ || settingsAhead_) return;
  // Over a controller that makes no window, kept until the window opens.
  settingsAhead_ = std::make_unique<SettingsScreenAhead>(
      SettingsScreenAhead::Needs{.executor = needs_.window.executor, .scale = settingsScale()},
      std::make_unique<SettingsWindowController>(settingsWindowNeeds(), settingsModel(),
                                                 SettingsWindowController::Head::toolbar));
  settingsAhead_->start();
}

// The main display decides, wherever it stands in the list: with a first display at 1 and a main
// one at 2, the answer is 2. With none marked main the first is taken, and with no displays known
// the scale is 1.
double PaperWiring::settingsScale() const {
  const auto displays = needs_.screens.activeDisplays();
  if (!displays || displays->empty()) return 1;
  for (const auto& d : *displays)
    if (d.isMain) return d.backingScale;
  return displays->front().backingScale;
}

// doors() runs while settingsModel_ is still null, so a door maker given in the needs must not
// call back into settingsModel(), which would start building a second adapter. The tier is
// captured as a reference to the published value and read at each call, so it is current without
// rebuilding the adapter.
SettingsPaperAdapter& PaperWiring::settingsModel() {
  if (!settingsModel_) {
    settingsModel_ = std::make_unique<SettingsPaperAdapter>(SettingsPaperAdapter::Needs{
        .store = needs_.settingsStore,
        .preferences = needs_.preferences,
        .hotKeys = needs_.hotKeys,
        .listening = needs_.shortcutManager,
        .translator = needs_.translator,
        .environment = ShortcutEnvironment::system(needs_.systemHotKeys, needs_.translator),
        .tier = [&tier = needs_.tier] { return tier.value(); },
        .doors = doors(),
        .forms = needs_.forms,
        .journal = needs_.journal,
        .executor = needs_.window.executor,
        .ownBundleID = needs_.window.workspace.ownBundleID().value_or(""),
    });
  }
  return *settingsModel_;
}

// The first call builds the window and later ones show the same one again. Refused keys are
// retried on each call, not just the first.
void PaperWiring::openSettings(std::optional<paper::SettingsPane> pane) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (!settingsWindow_) {
    SettingsPaperAdapter& model = settingsModel();
    SettingsWindowController::Needs windowNeeds = settingsWindowNeeds();
    // What was made ahead goes to the window, even half done; the rest is left.
    const std::unique_ptr<SettingsScreenAhead> ahead = std::move(settingsAhead_);
    // Set before the window is built, because the needs are moved into it.
    if (ahead) windowNeeds.text = ahead->text();
    settingsWindow_ = std::make_unique<SettingsWindowController>(std::move(windowNeeds), model,
                                                                 SettingsWindowController::Head::toolbar);
    // The measurements go into the window's memory, which exists only once the window does. The
    // local ahead lives to the end of this block, so what measured() points at is still there
    // while it is read.
    if (const paper::SettingsViewMemory* measured = ahead ? ahead->measured() : nullptr)
      settingsWindow_->memory()->startFrom(*measured);
  }
  // A key refused earlier is tried again before the Shortcuts pane shows it.
  needs_.hotKeys.retryRefused();
  settingsWindow_->show(pane);
}

// A window that was made but is hidden counts as none, so a dialog is not hung on something the
// person can't see.
platform::TitledWindow* PaperWiring::visibleSettingsWindow() const {
  platform::TitledWindow* window = settingsWindow_ ? settingsWindow_->window() : nullptr;
  return window && window->isVisible() ? window : nullptr;
}

// The order of the buttons carries the meaning: the first is the yes, and any other response
// answers false. Putting Cancel first would turn each answer round.
void PaperWiring::ask(const std::string& title, const std::string& message, const std::string& yes,
                      bool destructive, std::function<void(bool)> answer) {
  const platform::Alert alert{.message = title,
                              .informativeText = message,
                              .buttons = {{yes, destructive}, {"Cancel", false}}};
  needs_.dialogs.runAlert(alert, visibleSettingsWindow(), [answer = std::move(answer)](int64_t response) {
    answer(response == platform::Alert::firstButton);
  });
}

// The callback captures the workspace and not this object, so the workspace has to outlive an open
// panel. Cancelling and picking something without an identifier both answer with none, and the
// caller can't tell them apart.
void PaperWiring::chooseApp(std::function<void(std::optional<std::string>)> answer) {
  const platform::OpenPanelRequest request{.allowedContentTypes = {std::string(applicationBundleType)},
                                           .allowsMultipleSelection = false,
                                           .canChooseDirectories = false,
                                           .directory = "/Applications/",
                                           .message = std::string(folderMessage),
                                           .prompt = "Exclude"};
  platform::Workspace& workspace = needs_.window.workspace;
  needs_.dialogs.runOpenPanel(request, visibleSettingsWindow(),
                              [&workspace, answer = std::move(answer)](std::optional<std::string> path) {
                                // A non-bundle item or a bundle without an identifier is as good as a cancel.
                                answer(path ? workspace.bundleIdentifier(*path) : std::nullopt);
                              });
}

// "Notes.app" has nine characters and is cut to five, "Notes". The ending is matched exactly, so a
// display name without it is returned whole.
std::string PaperWiring::appName(const std::string& bundleID) const {
  const auto path = needs_.window.workspace.applicationPath(bundleID);
  if (!path) return bundleID;
  std::string name = needs_.window.workspace.displayName(*path);
  if (name.ends_with(".app")) name.resize(name.size() - 4);
  return name;
}

// Mode 0700 lets only the owner list, enter or change the folder. The slash added at the end marks
// the address as a folder's.
void PaperWiring::showFolder() {
  const std::filesystem::path folder = needs_.files.applicationSupport() / "Tavilune";
  // Opened even when it could not be made: the file browser says what is wrong.
  (void)needs_.files.createFolders(folder, 0700);
  // Percent-encoded: "Application Support" has a space.
  needs_.window.workspace.open(kit::FileURL::address(folder.string() + "/"));
}

// Doors given in the needs replace the whole set, with no mixing of the two. Those below that
// return a value carry a fallback through bindOr; the others go through bind.
SettingsDoors PaperWiring::doors() {
  if (needs_.doors) return needs_.doors();
  return SettingsDoors{
      .showFolder = callbacks_.bind([this] { showFolder(); }),
      .putBarBack = callbacks_.bind([this] { needs_.putBarBack(); }),
      .chooseApp = callbacks_.bind(
          [this](std::function<void(std::optional<std::string>)> answer) { chooseApp(std::move(answer)); }),
      .confirmReset = callbacks_.bind([this](std::function<void(bool)> answer) {
        ask("Reset all settings?",
            "Shortcuts, excluded apps and every option go back to their defaults. "
            "The Flow and its copies stay as they are.",
            "Reset", true, std::move(answer));
      }),
      .askForShowFlowKey = callbacks_.bind([this](std::function<void(bool)> answer) {
        // Not marked destructive, unlike the reset above: saying yes here leads to recording a key
        // and loses nothing.
        ask("Record a key for “Show the Flow” first.",
            "With Tavilune out of the menu bar, that key is how you open it.", "Record Shortcut…", false,
            std::move(answer));
      }),
      .openAtLoginIsOn = callbacks_.bindOr(false, [this] { return needs_.openAtLoginIsOn(); }),
      .appName = callbacks_.bindOr(std::string(), [this](const std::string& id) { return appName(id); }),
      .appIcon = callbacks_.bindOr(std::optional<platform::Image>(),
                                   [this](const std::string& id) -> std::optional<platform::Image> {
                                     // The path is looked up at each request, so an application
                                     // removed since the last one gives no icon.
                                     const auto path = needs_.window.workspace.applicationPath(id);
                                     if (!path) return std::nullopt;
                                     return needs_.icons.iconForFile(*path);
                                   }),
      .runHealthCheck = callbacks_.bind([this] { openHealthCheck(); }),
  };
}

}  // namespace tavilune::app
