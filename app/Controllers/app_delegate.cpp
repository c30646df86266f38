#include "app/Controllers/app_delegate.h"

#include <chrono>
#include <functional>
#include <map>

#include "app/Controllers/single_instance.h"
#include "base/check.h"
#include "ui/text_warm_up.h"

namespace tavilune::app {

AppDelegate::AppDelegate(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK(needs_.platform.executor.isMainThread());
}

AppDelegate::~AppDelegate() = default;

namespace {

// How long the launch waits for the bar's fonts at most: a warm-up held up
// on a busy machine costs the bar's first showing no more than this.
constexpr auto kFontsCap = std::chrono::milliseconds(250);

// On a stepped run the warm-up's thread has no place on the virtual clock,
// so the launch does not wait for it there.
std::function<bool()> fontsLoadedOn(const platform::Executor& executor) {
  if (executor.serialThreads() == platform::Executor::SerialThreads::OnMain) return [] { return true; };
  // Taken over between two of the warm-up's steps, so the models' first text
  // does not wait on the main thread for the glyphs the warm-up is drawing.
  return [] { return ui::TextWarmUp::leadLoaded() && ui::TextWarmUp::tryTakeOver(); };
}

}  // namespace

AppState::Platform AppDelegate::modelsPlatform() const {
  AppState::Platform platform = needs_.platform;
  platform.unseenWindows = needs_.unseenWindows;
  return platform;
}

void AppDelegate::applicationDidFinishLaunching() {
  const AppState::Platform platform = modelsPlatform();
  if (needs_.unseenWindows) {
    appState = std::make_unique<AppState>(platform);
    appState->watchUnseenWindows();
    modelsMade_ = true;
    launched_ = true;
    return;
  }
  // The fonts load on their own thread from now; the models, whose bar
  // measures its first text as it is made, come once the bar's are loaded.
  TextWarmer::begin(platform.screens);
  fontsFirst_ = std::make_unique<LaunchAfterFonts>(
      LaunchAfterFonts::Needs{.executor = platform.executor,
                              .fontsLoaded = fontsLoadedOn(platform.executor),
                              .cap = kFontsCap},
      [this] { makeModels(); });
}

// The models over three turns, the shell over them in a fourth: each is up
// to half a millisecond on a cold process.
void AppDelegate::makeModels() {
  if (quitting_) return;
  // Posted first, so they run before whatever the models post as they are
  // made, as when all of it was one turn.
  platform::Queue& main = needs_.platform.executor.main();
  main.post(callbacks_.bind([this] {
    if (!quitting_) appState->makeTheBar();
  }));
  main.post(callbacks_.bind([this] {
    if (quitting_) return;
    appState->finishMaking();
    modelsMade_ = true;
  }));
  main.post(callbacks_.bind([this] {
    if (!quitting_) startShell();
  }));
  appState = std::make_unique<AppState>(modelsPlatform(), AppState::InThreeTurns{});
}

void AppDelegate::startShell() {
  appState->application().setActivationPolicy(platform::Application::ActivationPolicy::accessory);
  appState->startServices();
  appState->restoreFlowOnLaunch();
  appState->paper().start();
  notifPanel = std::make_unique<NotifPanelController>(appState->notifPanelNeeds());
  more = std::make_unique<MoreMenuController>(appState->moreMenuNeeds());
  notifPanel->connect({.menu = [this]() -> std::optional<platform::Menu> {
                         if (!more) return std::nullopt;
                         return more->menu();
                       }});
  statusItem = std::make_unique<StatusItemController>(
      appState->statusItemNeeds(*more, needs_.statusBar));
  appState->connectShell({.openSettings =
                               [this] {
                                 if (appState) appState->paper().openSettings(std::nullopt);
                               },
                           .putBarBack =
                               [this] {
                                 if (notifPanel) notifPanel->putBackAtTheBottom();
                               }});
  appState->paper().showFirstLaunchIfNeeded();

  // Registered last: no request can arrive before the models exist.
  const std::map<std::string_view, void (AppDelegate::*)()> known = {
      {journalDumpRequest, &AppDelegate::handleJournalDumpRequest}};
  for (std::string_view name : {journalDumpRequest}) {
    auto handler = known.find(name);
    if (handler == known.end()) continue;
    journalDump_ = needs_.distributed.observe(
        name, [this, method = handler->second](const platform::UserInfo&) { (this->*method)(); });
    requestsItHears.emplace_back(name);
  }
  activation_ = needs_.distributed.observe(
      SingleInstance::activateExistingInstance,
      [this](const platform::UserInfo&) { handleExistingInstanceActivation(); });
  launched_ = true;
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
  if (!hasVisibleWindows) handleExistingInstanceActivation();
  return true;
}

void AppDelegate::applicationWillTerminate() {
  // A launch still under way goes no further.
  quitting_ = true;
  fontsFirst_.reset();
  activation_.cancel();
  if (appState && modelsMade_) appState->prepareForTermination();
}

void AppDelegate::handleJournalDumpRequest() {
  if (!appState) return;
  appState->recordJournalState();
  platform::Files& files = needs_.platform.files;
  // A dump that cannot be written is dropped; the instance goes on.
  (void)appState->journal().write(files, files.applicationSupport() / AppState::journalFile);
}

void AppDelegate::handleExistingInstanceActivation() {
  if (appState && launched_) appState->showFlow(false);
}

}  // namespace tavilune::app
