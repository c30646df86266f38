// The composition root's key wiring: what the paste coordinator's key tap
// calls (the person's ⌘V and the tap's own keys), Tab after paste, the
// global hot keys, and the coordinator's readings other models follow (the
// modifiers it saw, whether it hears keys, the settle time). It makes
// `thenTab`, `hotKeys` and `coordinator` and writes no other field of the
// root's; it reads the other models through the root's slots and calls back
// through its hooks. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Controllers/app_platform.h"
#include "app/Controllers/app_replacements.h"
#include "app/Services/paste_coordinator.h"
#include "app/Services/tab_key.h"
#include "app/Services/then_tab_model.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/more_menu.h"
#include "kit/Paste/then_tab.h"

namespace tavilune::app {

class DestinationModel;
class EnvironmentModel;
class Feedback;
class FillForwardModel;
class FlowModel;
class GlobalShortcutManager;
class HotKeyWiring;
class NextCommand;
class PasteChain;
class PasteFlowStore;
class PilePresenter;
class SessionPersister;
class SettingsStore;
class SharedServices;

class KeyWiring {
 public:
  // The Tab-after-paste model's timing.
  static constexpr kit::ThenTab::Timing thenTabTiming{
      .afterPasteMs = 40, .waitMs = 1500, .lookEveryMs = 8, .claimMs = 100};
  static constexpr std::string_view tabAfterPasteKey = "tavilune.settings.tabAfterPaste.v1";

  // The models are made after this unit: it reads them through the root's
  // slots, and makes the three it owns into theirs.
  struct Needs {
    AppPlatform& platform;
    const AppReplacements& replacements;
    SharedServices& shared;
    // The root's guard: what the keys are handed does nothing once the root is gone.
    base::WeakCallbacks& callbacks;
    std::unique_ptr<ThenTabModel>& thenTab;
    std::unique_ptr<HotKeyWiring>& hotKeys;
    std::shared_ptr<PasteCoordinator>& coordinator;
    const std::unique_ptr<PasteChain>& pasteChain;
    const std::unique_ptr<PasteFlowStore>& store;
    const std::shared_ptr<ClipboardMonitor>& monitor;
    const std::unique_ptr<SettingsStore>& settingsStore;
    const std::unique_ptr<GlobalShortcutManager>& shortcutManager;
    const std::unique_ptr<Feedback>& feedback;
    const std::unique_ptr<EnvironmentModel>& environment;
    const std::unique_ptr<DestinationModel>& destinations;
    const std::unique_ptr<FillForwardModel>& forward;
    const std::unique_ptr<FlowModel>& flow;
    const std::unique_ptr<NextCommand>& next;
    const std::unique_ptr<PilePresenter>& notif;
    const std::unique_ptr<SessionPersister>& session;
  };
  // What the root and the other units do for the keys.
  struct Hooks {
    std::function<void(bool finding)> showFlow;
    std::function<void(kit::MoreCommand)> runFromKey;
    // Keeps a subscription for the root's life.
    std::function<void(platform::Subscription)> keep;
  };

  KeyWiring(Needs needs, Hooks hooks) : needs_(needs), hooks_(std::move(hooks)) {}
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
  Needs needs_;
  Hooks hooks_;

  PasteCoordinator::Hooks coordinatorHooks();
};

}  // namespace tavilune::app
