// The simulated desktop: the clock, the queues, and the simulated areas of
// the platform, run stepped by tests or live by the executable.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "platform/executor.h"
#include "platform/sim/accessibility.h"
#include "platform/sim/appearance.h"
#include "platform/sim/application.h"
#include "platform/sim/data_detector.h"
#include "platform/sim/login_item.h"
#include "platform/sim/menu_pop_ups.h"
#include "platform/sim/menus.h"
#include "platform/sim/defaults.h"
#include "platform/sim/dialogs.h"
#include "platform/sim/file_probe.h"
#include "platform/sim/files.h"
#include "platform/sim/icons.h"
#include "platform/sim/image_source.h"
#include "platform/sim/hotkeys.h"
#include "platform/sim/key_events.h"
#include "platform/sim/keyboard_layout.h"
#include "platform/sim/notifications.h"
#include "platform/sim/our_windows.h"
#include "platform/sim/drag_sessions.h"
#include "platform/sim/event_monitors.h"
#include "platform/sim/panel_animations.h"
#include "platform/sim/pasteboard.h"
#include "platform/sim/pointer.h"
#include "platform/sim/screen_stills.h"
#include "platform/sim/screens.h"
#include "platform/sim/system.h"
#include "platform/sim/uniform_types.h"
#include "platform/sim/text_apps.h"
#include "platform/sim/wake.h"
#include "platform/sim/windows.h"
#include "platform/sim/workspace.h"
#include "platform/system_clock.h"
#include "platform/virtual_clock.h"

namespace tavilune::platform::sim {

class Desktop {
 public:
  // Stepped: time moves only through advance(). Live: time is the machine's
  // and run() drives the queues.
  enum class Mode { Stepped, Live };

  // `root` holds the user's files (the application-support folder lies
  // below it); by default a fresh folder in the temporary directory when
  // stepped, removed with the desktop, and the user's data folder for
  // Tavilune when live.
  explicit Desktop(Mode mode = Mode::Stepped, std::filesystem::path root = {});
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Mode mode() const { return mode_; }
  Clock& clock() { return clock_; }
  // The stepped desktop's clock, for tests that coordinate helper threads.
  VirtualClock& virtualClock() { return virtual_; }
  Executor& executor() { return *executor_; }

  // The simulated areas.
  Files& files() { return files_; }
  Workspace& workspace() { return workspace_; }
  System& system() { return systemState_; }
  Accessibility& accessibility() { return accessibility_; }
  Screens& screens() { return screens_; }
  WindowServer& windowServer() { return windowServer_; }
  // Our panels' frames and alpha animated on the clock.
  PanelAnimations& panelAnimations() { return panelAnimations_; }
  const DataDetector& dataDetector() const { return dataDetector_; }
  KeyboardLayout& keyboardLayout() { return keyboardLayout_; }
  KeyEvents& keyEvents() { return keyEvents_; }
  // The global monitors of what goes to other applications.
  EventMonitors& eventMonitors() { return eventMonitors_; }
  // The mouse, the wheel and foreign drags over our panels.
  Pointer& pointer() { return pointer_; }
  HotKeys& hotKeys() { return hotKeys_; }
  SleepWake& sleepWake() { return sleepWake_; }
  Defaults& defaults() { return defaults_; }
  // Shared by every process on this desktop.
  NotificationCenter& distributedNotifications() { return distributed_; }
  // The application process's own centre.
  NotificationCenter& localNotifications() { return local_; }
  Application& application() { return application_; }
  StatusBar& statusBar() { return statusBar_; }
  // Menus popped up at a point, such as the bar's More menu.
  MenuPopUps& menuPopUps() { return menuPopUps_; }
  LoginItem& loginItem() { return loginItem_; }
  Pasteboards& pasteboards() { return pasteboards_; }
  // Drags out of our windows, and what other applications do with them.
  DragSessions& dragSessions() { return dragSessions_; }
  FileProbe& fileProbe() { return fileProbe_; }
  ImageSource& imageSource() { return imageSource_; }
  UniformTypes& uniformTypes() { return uniformTypes_; }
  Icons& icons() { return icons_; }
  AppearanceSource& appearance() { return appearance_; }
  // Our own titled windows.
  OurWindows& ourWindows() { return ourWindows_; }
  // Applications with text fields that the person types and pastes into.
  TextApps& textApps() { return textApps_; }
  // Alerts and open panels, answered by the simulated person.
  Dialogs& dialogs() { return dialogs_; }
  // Stills of the screen, drawn by the composer a test or the application hands in.
  ScreenStills& screenStills() { return screenStills_; }

  // The person presses a key in our key panel, which alone takes it, or in
  // our key window: its first responder first, then, while we are active,
  // the main menu's key equivalents (KeyPress's modifier bits; the
  // characters the key types with none), an editing item's action sent to
  // the first responder. Answers whether something took it. A key event that
  // passed every tap while Tavilune is in front, or while a panel of ours is
  // key, comes this way on a later main-queue turn.
  bool pressKey(uint16_t keyCode, uint8_t modifiers, std::string_view characters);
  bool pressKey(const KeyPress& key);

  // Stepped: runs everything due now.
  std::size_t runUntilIdle() { return executor_->runUntilIdle(); }
  // Stepped: moves time forward by `by`, running due work in deadline order
  // (then posting order) with the clock standing at each deadline.
  void advance(Nanoseconds by);
  // Live: drives the queues until `done()` answers true after some work.
  void run(const std::function<bool()>& done);

 private:
  const Mode mode_;
  const std::filesystem::path ownedRoot_;
  VirtualClock virtual_;
  SystemClock system_;
  Clock& clock_;
  // Made before the areas, which all take it; ended before them (first thing
  // in the destructor), so no queue thread is still inside an area that went.
  std::unique_ptr<Executor> executor_;

  Files files_;
  Workspace workspace_{*executor_};
  System systemState_;
  Accessibility accessibility_{clock_, systemState_};
  Screens screens_;
  WindowServer windowServer_{workspace_.ownPid()};
  PanelAnimations panelAnimations_{*executor_};
  DataDetector dataDetector_;
  KeyboardLayout keyboardLayout_{*executor_};
  HotKeys hotKeys_;
  EventMonitors eventMonitors_{executor_->main()};
  KeyEvents keyEvents_{clock_, systemState_, workspace_, keyboardLayout_, hotKeys_, &eventMonitors_};
  Pointer pointer_{windowServer_, keyEvents_, clock_};
  SleepWake sleepWake_{*executor_};
  Defaults defaults_{*executor_};
  NotificationCenter distributed_{*executor_};
  NotificationCenter local_{*executor_};
  Application application_{*executor_, local_};
  StatusBar statusBar_;
  MenuPopUps menuPopUps_;
  LoginItem loginItem_;
  Pasteboards pasteboards_{clock_};
  DragSessions dragSessions_{windowServer_, pasteboards_.drag()};
  FileProbe fileProbe_{clock_, &workspace_};
  ImageSource imageSource_;
  UniformTypes uniformTypes_;
  Icons icons_;
  AppearanceSource appearance_{*executor_};
  OurWindows ourWindows_{clock_, workspace_, screens_, appearance_, defaults_};
  TextApps textApps_{workspace_, keyEvents_, pasteboards_, &accessibility_};
  Dialogs dialogs_;
  ScreenStills screenStills_{*executor_, screens_, workspace_};
};

}  // namespace tavilune::platform::sim
