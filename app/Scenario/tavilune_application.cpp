#include "app/Scenario/tavilune_application.h"

#include "app/Controllers/simulated_platform.h"

namespace tavilune::app::scenario {

void grantPermissions(platform::sim::Desktop& desktop) {
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
}

TaviluneApplication::TaviluneApplication(platform::sim::Desktop& desktop, std::ostream& errors)
    : desktop_(desktop),
      errors_(errors),
      journal_(kit::Journal::sharedCapacity,
               [&clock = desktop.clock()] { return clock.uptimeNanoseconds(); }) {}

TaviluneApplication::~TaviluneApplication() {
  // The delegate goes before the desktop stops hearing about it.
  desktop_.application().setDelegate(nullptr);
}

void TaviluneApplication::start() {
  if (delegate_) return;
  delegate_ = std::make_unique<AppDelegate>(
      AppDelegate::Needs{.platform = simulatedPlatform(desktop_, journal_, errors_),
                         .distributed = &desktop_.distributedNotifications(),
                         .statusBar = &desktop_.statusBar()});
  desktop_.application().setDelegate(delegate_.get());
  desktop_.application().finishLaunching();
}

void TaviluneApplication::quit() {
  if (delegate_) desktop_.application().terminate();
}

}  // namespace tavilune::app::scenario
