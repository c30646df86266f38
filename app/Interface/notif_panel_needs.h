// What the bar's panel controller and its parts (the pointer watch, the
// drops) stand on, every member required.
#pragma once

#include <functional>
#include <optional>

#include "app/Interface/notif_look_watch.h"
#include "app/Interface/notif_panel_level.h"
#include "app/Interface/pile_presenter_model.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/glass_look.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/appearance.h"
#include "platform/data_detector.h"
#include "platform/defaults.h"
#include "platform/drag_source.h"
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/panel_animations.h"
#include "platform/pop_up_button.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "platform/workspace.h"

namespace tavilune::app {

struct NotifPanelNeeds {
  PilePresenterModel& presenter;
  // Where the bar's places are remembered.
  platform::Defaults& defaults;
  PaperPreferences& preferences;
  // A look that overrides the one chosen in the settings.
  std::optional<kit::GlassLook> lookAsked;
  platform::Executor& executor;
  platform::WindowServer& windows;
  platform::PanelAnimations& animations;
  platform::Screens& screens;
  platform::Mouse& mouse;
  // Resolves the file references of copies carried out of the pile.
  const platform::Workspace& workspace;
  // Where the bar's More menu pops up at the pointer.
  platform::MenuPopUps& menus;
  platform::KeyEvents& keys;
  // Copies carried out of the pile, and drops read from other applications.
  platform::DragSessions& drags;
  kit::PasteboardAccess& pasteboardAccess;
  const platform::DataDetector& dataDetector;
  platform::AppearanceSource& appearance;
  // Makes the find field.
  platform::ViewFactory& views;
  kit::Journal& journal;
  // Whether the key tap, not the pile, takes Escape now.
  std::function<bool()> keyboardServiceTakesEscape;
  // The unseen-windows mode's band while the mode is on; none while it is off.
  std::optional<kit::UnseenWindows::Band> unseenWindows{};
};

}  // namespace tavilune::app
