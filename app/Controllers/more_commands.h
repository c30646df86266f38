// The More commands as the menu, the status item and the keys run them,
// showing the Flow, and what the More menu and the status item are given of
// the models. Holds no state of its own and writes none of the root's fields:
// it reads the models through the root's slots and calls back through its
// hooks. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Controllers/app_platform.h"

#include "app/Interface/more_menu_controller.h"
#include "app/Interface/status_item_controller.h"
#include "kit/Interface/more_menu.h"

namespace tavilune::app {

class CaptureModel;
class DestinationModel;
class EnvironmentModel;
class FillForwardModel;
class FlowModel;
class NextCommand;
class PaperPreferences;
class PaperWiring;
class PasteFlowStore;
class PasteWhatFits;
class PilePresenter;
class SettingsStore;
class SharedServices;

class MoreCommands {
 public:
  // The models are made after this unit: it reads them through the root's slots.
  struct Needs {
    AppPlatform& platform;
    SharedServices& shared;
    const std::unique_ptr<PasteFlowStore>& store;
    const std::unique_ptr<SettingsStore>& settingsStore;
    const std::unique_ptr<EnvironmentModel>& environment;
    const std::unique_ptr<DestinationModel>& destinations;
    const std::unique_ptr<CaptureModel>& capture;
    const std::unique_ptr<FillForwardModel>& forward;
    const std::unique_ptr<FlowModel>& flow;
    const std::unique_ptr<NextCommand>& next;
    const std::unique_ptr<PasteWhatFits>& fits;
    const std::unique_ptr<PilePresenter>& notif;
    const std::unique_ptr<PaperPreferences>& preferences;
  };
  // What the root does for the commands.
  struct Hooks {
    // The shell's settings window, when the shell is connected.
    std::function<void()> openSettings;
    std::function<void()> prepareForTermination;
    // The paper wiring, made on first use.
    std::function<PaperWiring&()> paper;
  };

  MoreCommands(Needs needs, Hooks hooks) : needs_(needs), hooks_(std::move(hooks)) {}
  MoreCommands(const MoreCommands&) = delete;
  MoreCommands& operator=(const MoreCommands&) = delete;

  void run(kit::MoreCommand command, const std::string& by);
  // A command from a key, refused on the bar when the menu would not offer it.
  void runFromKey(kit::MoreCommand command);
  kit::MoreMenuFacts moreMenuFacts() const;
  void showFlow(bool finding);
  // The bar stays shown its reveal time and the pile opens.
  void revealFlow(const std::string& by, bool finding);
  MoreMenuController::Needs moreMenuNeeds();
  StatusItemController::Needs statusItemNeeds(MoreMenuController& more, platform::StatusBar& statusBar);

 private:
  Needs needs_;
  Hooks hooks_;
};

}  // namespace tavilune::app
