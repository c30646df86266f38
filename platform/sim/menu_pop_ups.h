// The simulated desktop's menus popped up at a point: what is open and where,
// for a test to read, choose from or dismiss.
#pragma once

#include <optional>
#include <string_view>

#include "platform/menus.h"

namespace tavilune::platform::sim {

class MenuPopUps final : public platform::MenuPopUps {
 public:
  struct Shown {
    Menu menu;
    Point at;
  };

  // A menu popped up while another is open takes its place, as only one menu tracks the pointer.
  void popUp(const Menu& menu, Point at) override;

  // The menu open now and where its top-left corner is; none once chosen from or dismissed.
  const std::optional<Shown>& shown() const { return shown_; }
  int opened() const { return opened_; }
  // Chooses the open menu's item of that title and closes the menu; false
  // when no menu is open, or the item is missing, disabled or does nothing.
  bool choose(std::string_view title);
  void dismiss() { shown_.reset(); }

 private:
  std::optional<Shown> shown_;
  int opened_ = 0;
};

}  // namespace tavilune::platform::sim
