#include "app/Controllers/app_delegate.h"

#include <map>

#include "app/Controllers/single_instance.h"
#include "base/check.h"

namespace tavilune::app {

AppDelegate::AppDelegate(Needs needs) : needs_(std::move(needs)) {
  TAVILUNE_CHECK(needs_.platform.executor.isMainThread());
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
  AppState::Platform platform = needs_.platform;
  platform.unseenWindows = needs_.unseenWindows;
  appState = std::make_unique<AppState>(platform);
  if (needs_.unseenWindows) {
    appState->watchUnseenWindows();
    return;
  }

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
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
  if (!hasVisibleWindows) handleExistingInstanceActivation();
  return true;
}

void AppDelegate::applicationWillTerminate() {
  activation_.cancel();
  if (appState) appState->prepareForTermination();
}

void AppDelegate::handleJournalDumpRequest() {
  if (!appState) return;
  appState->recordJournalState();
  platform::Files& files = needs_.platform.files;
  // A dump that cannot be written is dropped; the instance goes on.
  (void)appState->journal().write(files, files.applicationSupport() / AppState::journalFile);
}

void AppDelegate::handleExistingInstanceActivation() {
  if (appState) appState->showFlow(false);
}

}  // namespace tavilune::app
