// Menus, the main menu and the menu-bar status item: items with key equivalents, enabled and
// checked states and represented objects; the item's image, title, tooltip,
// accessibility, visibility, and clicks with their button and modifiers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/pointer_events.h"
#include "platform/view.h"

namespace tavilune::platform {

struct MenuItem {
  std::string title{};
  // The key's character as shown, empty for none, with the event-mask modifier flags.
  std::string keyEquivalent{};
  uint64_t keyEquivalentModifiers = 0;
  bool isEnabled = true;
  bool isChecked = false;
  std::optional<std::string> representedObject{};
  bool isSeparator = false;
  // Called with the item when it is chosen.
  std::function<void(const MenuItem&)> action{};
  // Without an action: what the key window's first responder is asked to do
  // ("copy:", "performClose:").
  std::string responderAction{};

  static MenuItem separator() { return MenuItem{.isSeparator = true}; }
};

struct Menu {
  // Off: each item's enabled state is the one set, never worked out by the platform.
  bool autoenablesItems = true;
  std::vector<MenuItem> items{};
};

// The application's main menu: its top-level menus, each by its title. Key
// equivalents of its items take Command, and Shift too when upper case.
struct MainMenu {
  struct Top {
    std::string title;
    Menu menu;
  };
  std::vector<Top> menus{};
};

class StatusItem {
 public:
  virtual ~StatusItem() = default;

  virtual void setImage(std::optional<Image> image) = 0;
  // The image leads the title when both are set.
  virtual void setTitle(std::string title) = 0;
  virtual void setToolTip(std::string text) = 0;
  virtual void setAccessibilityLabel(std::string text) = 0;
  virtual void setAccessibilityValue(std::string text) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool isVisible() const = 0;
  // Sent on left and right mouse-up.
  virtual void setAction(std::function<void()> action) = 0;
  // A menu attached opens on the next click instead of the action.
  virtual void setMenu(std::optional<Menu> menu) = 0;
  // Clicks the item's button: opens the attached menu, else sends the action.
  virtual void performClick() = 0;
};

class StatusBar {
 public:
  virtual ~StatusBar() = default;
  // A new item of variable length, visible.
  virtual std::unique_ptr<StatusItem> makeItem() = 0;
  // The application's current event; none outside event handling.
  virtual std::optional<MouseEvent> currentEvent() const = 0;
};

// Menus popped up by themselves at a point of the screen, as a context menu
// is; the status item's menu opens under the status item instead.
class MenuPopUps {
 public:
  virtual ~MenuPopUps() = default;
  // Shows `menu` with its top-left corner at `at` on the screen (y up), no
  // item placed under the pointer; it stays open until chosen from or dismissed.
  virtual void popUp(const Menu& menu, Point at) = 0;
};

}  // namespace tavilune::platform
