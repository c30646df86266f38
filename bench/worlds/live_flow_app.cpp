/*
 * Brings an application up on a given desktop with the Flow already on, then lets the caller pass
 * real time or end it. Each operation runs the desktop until a condition on the application or the
 * clock holds, so it returns only once that has happened.
 */
#include "bench/worlds/live_flow_app.h"

#include <string_view>

#include "app/Services/settings_store.h"

namespace tavilune::bench {

namespace {

// Permissions granted and the Flow set to start at launch, before the application reads either.
platform::sim::Desktop& readied(platform::sim::Desktop& desktop) {
  app::scenario::grantPermissions(desktop);
  const std::string_view automatic = R"({"startFlowAutomatically":true})";
  desktop.defaults().setData(app::SettingsStore::settingsKey, {automatic.begin(), automatic.end()});
  return desktop;
}

}  // namespace

// The member order matters: desktop_ is initialised before application_, so readied() has granted
// the permissions and stored the settings by the time the application is constructed.
LiveFlowApp::LiveFlowApp(platform::sim::Desktop& desktop)
    : desktop_(readied(desktop)), application_(desktop, errors_) {
  application_.start();
  desktop_.run([&] {
    for (const auto& event : application_.journal().tail(4000)) {
      if (event.kind == "flow.mode" && event.fields.at("on") == "true") return true;
    }
    return false;
  });
}

void LiveFlowApp::idleFor(std::chrono::steady_clock::duration span) {
  const auto until = std::chrono::steady_clock::now() + span;
  desktop_.run([&] { return std::chrono::steady_clock::now() >= until; });
}

void LiveFlowApp::quit() {
  application_.quit();
  desktop_.run([&] { return desktop_.application().exitStatus().has_value(); });
}

}  // namespace tavilune::bench
