/*
 * Passes the tone of a look watch, shared or its own, on to one panel.
 */
#include "app/Interface/overlay_tone.h"

#include "app/Interface/notif_panel_controller.h"

namespace tavilune::app {

OverlayTone::OverlayTone(NotifLookWatch* look, PaperPreferences& preferences)
    : own_(look ? nullptr : std::make_unique<NotifLookWatch>(preferences, std::nullopt)),
      look_(look ? *look : *own_) {}

void OverlayTone::dress(const std::shared_ptr<platform::Panel>& window) {
  // The old subscription ends before the new one is made, so the two never overlap.
  change_.reset();
  change_ = look_.shown()
                .stream()
                .map([](const kit::NotifLookShown& shown) { return shown.tone; })
                .removeDuplicates()
                .connect([weak = std::weak_ptr<platform::Panel>(window)](const std::optional<kit::ColorScheme>& tone) {
                  if (const auto panel = weak.lock()) panel->setAppearance(NotifPanelController::appearance(tone));
                });
}

}  // namespace tavilune::app
