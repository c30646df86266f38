/*
 * Remembers the level its owner asked for and gives the window what kit::UnseenWindows::level
 * makes of it, at construction and again on set().
 */
#include "app/Interface/notif_panel_level.h"

namespace tavilune::app {

NotifPanelLevel::NotifPanelLevel(platform::Panel& window, std::optional<kit::UnseenWindows::Band> unseen,
                                 int64_t asked)
    : window_(&window), unseen_(unseen) {
  set(asked);
}

void NotifPanelLevel::set(int64_t level) {
  asked_ = level;
  window_->setLevel(kit::UnseenWindows::level(level, unseen_.has_value(), unseen_.value_or(kit::UnseenWindows::Band{})));
}

}  // namespace tavilune::app
