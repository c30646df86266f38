// The simulated menu bar: status items a test reads and clicks, and the menus
// they open.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/menus.h"

namespace tavilune::platform::sim {

class SimStatusItem;

// Runs the action of `menu`'s item of that title, as choosing it does; false
// when the item is missing, disabled or does nothing.
bool chooseItem(const Menu& menu, std::string_view title);

class StatusBar final : public platform::StatusBar {
 public:
  std::unique_ptr<platform::StatusItem> makeItem() override;
  std::optional<MouseEvent> currentEvent() const override { return current_; }

  // The items made and still alive, oldest first.
  std::vector<SimStatusItem*> items() const;
  // Clicks an item as the person does: the event is current while it is handled.
  void click(SimStatusItem& item, MouseEvent event);

 private:
  friend class SimStatusItem;

// Runs the action of `menu`'s item of that title, as choosing it does; false
// when the item is missing, disabled or does nothing.
bool chooseItem(const Menu& menu, std::string_view title);
  std::vector<SimStatusItem*> items_;
  std::optional<MouseEvent> current_;
};

class SimStatusItem final : public platform::StatusItem {
 public:
  explicit SimStatusItem(StatusBar& bar) : bar_(bar) {}
  ~SimStatusItem() override;

  void setImage(std::optional<Image> image) override { image_ = std::move(image); }
  void setTitle(std::string title) override { title_ = std::move(title); }
  void setToolTip(std::string text) override { toolTip_ = std::move(text); }
  void setAccessibilityLabel(std::string text) override { accessibilityLabel_ = std::move(text); }
  void setAccessibilityValue(std::string text) override { accessibilityValue_ = std::move(text); }
  void setVisible(bool visible) override { visible_ = visible; }
  bool isVisible() const override { return visible_; }
  void setAction(std::function<void()> action) override { action_ = std::move(action); }
  void setMenu(std::optional<Menu> menu) override { menu_ = std::move(menu); }
  void performClick() override;

  const std::optional<Image>& image() const { return image_; }
  const std::string& title() const { return title_; }
  const std::string& toolTip() const { return toolTip_; }
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  const std::string& accessibilityValue() const { return accessibilityValue_; }
  bool hasMenu() const { return menu_.has_value(); }
  // The menu opened by the last click that opened one.
  const std::optional<Menu>& openedMenu() const { return opened_; }
  int menusOpened() const { return menusOpened_; }
  // Chooses the opened menu's item of that title; false when there is none or it is disabled.
  bool choose(std::string_view title);

 private:
  friend class StatusBar;
  StatusBar& bar_;
  std::optional<Image> image_;
  std::string title_, toolTip_, accessibilityLabel_, accessibilityValue_;
  bool visible_ = true;
  std::function<void()> action_;
  std::optional<Menu> menu_;
  std::optional<Menu> opened_;
  int menusOpened_ = 0;
};

}  // namespace tavilune::platform::sim
