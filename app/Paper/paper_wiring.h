// What the application shell uses of the settings wiring, which owns the
// screens and the hot keys.
#pragma once

#include <optional>
#include <string>

#include "app/Shortcuts/shortcut_set.h"

namespace tavilune::app {

class FirstLaunchOpener;
class HotKeyCenter;

class PaperWiring {
 public:
  virtual ~PaperWiring() = default;

  // Registers the hot keys from the settings, keeps them current, installs
  // the application menu.
  virtual void start() = 0;
  virtual void showFirstLaunchIfNeeded() = 0;
  // The pane by its raw value; none shows the window without choosing one.
  virtual void openSettings(const std::optional<std::string>& pane) = 0;
  // The opening and the step by their raw values ("reopened", "permissions").
  virtual void openFirstLaunch(const std::string& opening, const std::string& step) = 0;
  virtual void openHealthCheck() = 0;
  // Routes a pressed hot key.
  virtual void pressed(ShortcutCommand command) = 0;

  // Read at quit.
  HotKeyCenter* hotKeys = nullptr;
  FirstLaunchOpener* firstLaunch = nullptr;
};

}  // namespace tavilune::app
