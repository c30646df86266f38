// What the settings adapter may not do itself: the Finder, the bar, panels
// and alerts, the login item and the health check, each one callback. An
// answer may come at once or on a later turn, always on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/image.h"

namespace tavilune::app {

struct SettingsDoors {
  // Shows the application's folder.
  std::function<void()> showFolder;
  // The bar forgets where it was dragged and goes back to the bottom.
  std::function<void()> putBarBack;
  // Lets the person pick an application; answers once with its bundle
  // identifier, or none when cancelled.
  std::function<void(std::function<void(std::optional<std::string>)>)> chooseApp;
  // Asks to confirm Reset All Settings; answers true only when confirmed.
  std::function<void(std::function<void(bool)>)> confirmReset;
  // Asks whether to record a Show-the-Flow key first; true to record it.
  std::function<void(std::function<void(bool)>)> askForShowFlowKey;
  // The login item's real state; when empty the check is skipped.
  std::function<bool()> openAtLoginIsOn;
  // An excluded application's name (always some text) and icon, asked once each.
  std::function<std::string(const std::string& bundleID)> appName;
  std::function<std::optional<platform::Image>(const std::string& bundleID)> appIcon;
  std::function<void()> runHealthCheck;
};

}  // namespace tavilune::app
