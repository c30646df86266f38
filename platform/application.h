// The application object: how it shows itself (activation policy), whether it
// is active, activation and hiding, its main menu, and its life: launch, reopen, the request
// to terminate with its will-terminate notice, and the exit status.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/menus.h"

namespace tavilune::platform {

class Application {
 public:
  // Posted on the local centre as the application ends, after the delegate heard it.
  static constexpr std::string_view willTerminateNotification = "ApplicationWillTerminate";

  enum class ActivationPolicy { regular, accessory, prohibited };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void applicationDidFinishLaunching() = 0;
    virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) = 0;
    virtual bool applicationShouldTerminateAfterLastWindowClosed() = 0;
    virtual void applicationWillTerminate() = 0;
  };

  virtual ~Application() = default;

  virtual void setDelegate(Delegate* delegate) = 0;
  virtual void setActivationPolicy(ActivationPolicy policy) = 0;
  virtual ActivationPolicy activationPolicy() const = 0;
  virtual bool isActive() const = 0;
  // Comes to the front even while another application is active.
  virtual void activateIgnoringOtherApps() = 0;
  // Gives up being the active application.
  virtual void deactivate() = 0;
  // Lets the application `pid` take the front when it next asks for it.
  virtual void yieldActivation(int32_t pid) = 0;
  virtual void hide() = 0;
  virtual void setMainMenu(MainMenu menu) = 0;
  // The system lists our windows in the main menu's top-level menu `title`.
  virtual void setWindowsMenu(std::string title) = 0;
  // The system's alert sound.
  virtual void beep() = 0;
  // Asks the application to end: the delegate and the will-terminate
  // observers are told, then the run ends with exit status 0.
  virtual void terminate() = 0;
};

}  // namespace tavilune::platform
