// A pop-up button of our windows: titled items, one selected (or none), a
// menu that a click opens, and an action when the person picks an item.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/view.h"

namespace tavilune::platform {

class TextField;

class PopUpButton : public View {
 public:
  bool transparent = false;  // draws nothing, still takes clicks
  std::string accessibilityLabel;
  std::optional<std::string> accessibilityHelp;
  std::function<void()> action;  // after an item was picked

  virtual const std::vector<std::string>& itemTitles() const = 0;
  virtual void removeAllItems() = 0;
  // The first item added to an empty menu becomes the selected one.
  virtual void addItem(std::string title) = 0;
  virtual int selectedIndex() const = 0;  // −1: none
  // An index outside the items selects none.
  virtual void selectItem(int index) = 0;
};

// Makes the platform's controls for views that host them.
class ViewFactory {
 public:
  virtual ~ViewFactory() = default;
  virtual std::shared_ptr<PopUpButton> makePopUpButton() = 0;
  virtual std::shared_ptr<TextField> makeTextField() = 0;
};

}  // namespace tavilune::platform
