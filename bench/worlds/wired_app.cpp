/*
 * Launches the application on one screen, starts services before the paper wiring, then drains the
 * desktop.
 */
#include "bench/worlds/wired_app.h"

#include "app/Paper/paper_wiring.h"

namespace tavilune::bench {

WiredApp::WiredApp() {
  world.oneScreen();
  app = world.launch();
  app->startServices();
  app->paper().start();
  world.desktop.runUntilIdle();
}

WiredApp::~WiredApp() { app->prepareForTermination(); }

}  // namespace tavilune::bench
