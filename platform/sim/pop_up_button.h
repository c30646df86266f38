// The simulated pop-up button: a click opens its menu, and a test picks an
// item of the open menu or dismisses it.
#pragma once

#include "platform/pasteboard.h"
#include "platform/pop_up_button.h"

namespace tavilune::platform::sim {

class PopUpButton final : public platform::PopUpButton {
 public:
  bool acceptsFirstMouse() const override { return true; }
  void mouseDown(Point) override { menuOpen_ = true; }

  const std::vector<std::string>& itemTitles() const override { return titles_; }
  void removeAllItems() override;
  void addItem(std::string title) override;
  int selectedIndex() const override { return selected_; }
  void selectItem(int index) override;

  bool menuIsOpen() const { return menuOpen_; }
  // Picks an item of the open menu: it becomes selected, the menu closes and
  // the action runs. False when the menu is closed or there is no such item.
  bool pick(int index);
  void dismiss() { menuOpen_ = false; }
  // How often the items were built again, for tests of needless work.
  int itemRebuilds() const { return rebuilds_; }

 private:
  std::vector<std::string> titles_;
  int selected_ = -1;
  bool menuOpen_ = false;
  int rebuilds_ = 0;
};

class ViewFactory final : public platform::ViewFactory {
 public:
  // Text fields copy to and paste from `pasteboard` (none: they neither copy nor paste).
  explicit ViewFactory(Pasteboard* pasteboard = nullptr) : pasteboard_(pasteboard) {}
  std::shared_ptr<platform::PopUpButton> makePopUpButton() override { return std::make_shared<PopUpButton>(); }
  std::shared_ptr<platform::TextField> makeTextField() override;

 private:
  Pasteboard* pasteboard_;
};

}  // namespace tavilune::platform::sim
