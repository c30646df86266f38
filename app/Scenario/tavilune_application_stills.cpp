// The still service draws the simulated screen as Tavilune leaves it: the
// other applications' windows, then the bar's panels over them.
#include "app/Interface/notif_panel_controller.h"
#include "app/Scenario/tavilune_application.h"
#include "ui/screen_picture.h"
#include "ui/screen_still_composer.h"

namespace tavilune::app::scenario {

void TaviluneApplication::composeStills() {
  desktop_.screenStills().setComposer(
      [this](const platform::ShareableDisplay& display, const platform::StillRequest& request) {
        ui::ScreenPicture ours(desktop_.windowServer(), &desktop_.dragSessions());
        if (running_ && delegate_ && delegate_->notifPanel) delegate_->notifPanel->showOn(ours);
        const ui::ScreenStillComposer composer(desktop_.screens(), &ours, desktop_.workspace().ownPid(), [this] {
          return ui::ScreenStillComposer::windowsOf(desktop_.textApps().shownWindows());
        });
        return composer.compose(display, request);
      });
}

}  // namespace tavilune::app::scenario
