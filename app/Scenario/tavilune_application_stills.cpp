// The still service draws the simulated screen as Tavilune leaves it: the
// other applications' windows, then the bar's panels over them.
#include <algorithm>
#include <memory>
#include <vector>

#include "app/Interface/notif_panel_controller.h"
#include "app/Scenario/tavilune_application.h"
#include "ui/screen_picture.h"
#include "ui/screen_still_composer.h"

namespace tavilune::app::scenario {

// Our panels are main-thread state: a still that shows them is drawn where
// it is asked; one that leaves them out (every still capture asks for) only
// takes the other windows there and is drawn on the stills queue.
void TaviluneApplication::composeStills() {
  desktop_.screenStills().setComposer(
      [this](const platform::ShareableDisplay& display,
             const platform::StillRequest& request) -> platform::sim::ScreenStills::Drawing {
        const int32_t ownPid = desktop_.workspace().ownPid();
        auto windows = std::make_shared<const std::vector<ui::ScreenStillComposer::Window>>(
            ui::ScreenStillComposer::windowsOf(desktop_.textApps().drawnWindows()));
        const auto taken = [windows] { return *windows; };
        const bool showsOurs = std::ranges::find(request.excludedPids, ownPid) == request.excludedPids.end();
        if (!showsOurs) {
          return [&screens = desktop_.screens(), ownPid, taken, display, request] {
            return ui::ScreenStillComposer(screens, nullptr, ownPid, taken).compose(display, request);
          };
        }
        ui::ScreenPicture ours(desktop_.windowServer(), &desktop_.dragSessions());
        if (running_ && delegate_ && delegate_->notifPanel) delegate_->notifPanel->showOn(ours);
        auto still = std::make_shared<platform::ScreenStill>(
            ui::ScreenStillComposer(desktop_.screens(), &ours, ownPid, taken).compose(display, request));
        return [still] { return *still; };
      });
}

}  // namespace tavilune::app::scenario
