// The desktop the composition root stands on, handed in once at launch.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Services/flow_session_store.h"
#include "kit/Diagnostics/journal.h"
#include "platform/accessibility.h"
#include "platform/appearance.h"
#include "platform/application.h"
#include "platform/data_detector.h"
#include "platform/defaults.h"
#include "platform/dialogs.h"
#include "platform/drag_source.h"
#include "platform/event_monitors.h"
#include "platform/events.h"
#include "platform/executor.h"
#include "platform/file_probe.h"
#include "platform/files.h"
#include "platform/hotkeys.h"
#include "platform/icons.h"
#include "platform/image_source.h"
#include "platform/keyboard.h"
#include "platform/login_item.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/notifications.h"
#include "platform/our_windows.h"
#include "platform/panel_animations.h"
#include "platform/pasteboard.h"
#include "platform/pop_up_button.h"
#include "platform/screen_stills.h"
#include "platform/screens.h"
#include "platform/system.h"
#include "platform/uniform_types.h"
#include "platform/wake.h"
#include "platform/windows.h"
#include "platform/workspace.h"

namespace tavilune::app {

// The platform the models stand on; every member is required (the view
// factory is shared with the windows that outlive a screen).
struct AppPlatform {
  platform::Executor& executor;
  platform::Files& files;
  platform::Defaults& defaults;
  platform::NotificationCenter& localNotifications;
  platform::LoginItem& loginItem;
  platform::Workspace& workspace;
  platform::Application& application;
  platform::System& system;
  platform::Accessibility& accessibility;
  platform::KeyboardLayout& keyboardLayout;
  platform::Pasteboards& pasteboards;
  platform::FileProbe& fileProbe;
  platform::KeyEvents& keys;
  platform::HotKeys& hotKeys;
  platform::SleepWake& sleepWake;
  platform::ImageSource& imageSource;
  platform::UniformTypes& uniformTypes;
  platform::Icons& icons;
  platform::WindowServer& windowServer;
  platform::Screens& screens;
  platform::PanelAnimations& panelAnimations;
  platform::Mouse& mouse;
  platform::MenuPopUps& menuPopUps;
  // Key and mouse presses going to other applications.
  platform::EventMonitors& eventMonitors;
  platform::DragSessions& drags;
  platform::OurWindows& ourWindows;
  platform::AppearanceSource& appearance;
  platform::Dialogs& dialogs;
  // Stills of the screen, for capture's pictures.
  platform::ScreenStills& screenStills;
  std::shared_ptr<platform::ViewFactory> viewFactory;
  const platform::DataDetector& dataDetector;
  kit::Journal& journal;
  // Standard error.
  std::ostream& errors;
  // The application's version text; "?" when it has none.
  std::string version = "?";
  // A launch in the unseen-windows mode: the application's own pasteboard,
  // never the person's clipboard or keyboard.
  bool unseenWindows = false;
  // Another name in the unseen-windows mode.
  std::string sessionFileName = std::string(FlowSessionStore::fileName);
  // The screens' picture bundle; without one their picture tiles show
  // only their ground and rim.
  std::optional<std::filesystem::path> artBundle;
};

}  // namespace tavilune::app
