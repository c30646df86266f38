// The composition root's key wiring: what the paste coordinator's key tap
// calls (the person's ⌘V and the tap's own keys), Tab after paste, the
// global hot keys, and the coordinator's readings other models follow (the
// modifiers it saw, whether it hears keys, the settle time). It makes
// `thenTab`, `hotKeys` and `coordinator`. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "app/Services/paste_coordinator.h"
#include "app/Services/tab_key.h"

namespace tavilune::app {

class AppState;

class KeyWiring {
 public:
  explicit KeyWiring(AppState& app) : app_(app) {}
  KeyWiring(const KeyWiring&) = delete;
  KeyWiring& operator=(const KeyWiring&) = delete;

  // The running coordinator's settle time, 200 ms before there is one.
  int64_t settleMs() const;
  // The coordinator's last seen modifiers masked to the four; none before it saw any.
  std::optional<uint64_t> seenModifiers() const;
  // The coordinator's key tap exists, runs and is enabled.
  bool tapTellsOfKeys() const;
  // What Tab after paste and Fill Forward sense of the keyboard and the front application.
  TabSenses tabSenses();

  void makeThenTab();
  void makeHotKeys();
  // At the first start of the services: the coordinator over its hooks.
  void makeCoordinator();

 private:
  AppState& app_;

  PasteCoordinator::Hooks coordinatorHooks();
};

}  // namespace tavilune::app
