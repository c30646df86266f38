// Interface preferences until the real ones come: a settable visibility, and
// the will-change notice fired when the stand-in is changed through `set`.
#pragma once

#include <map>

#include "app/Paper/paper_preferences.h"

namespace tavilune::app {

class PaperPreferencesStandIn : public PaperPreferences {
 public:
  MenuBarItemVisibility menuBarItem() const override { return visibility_; }
  platform::Subscription onWillChange(std::function<void()> notice) override;

  void set(MenuBarItemVisibility visibility);

 private:
  MenuBarItemVisibility visibility_ = MenuBarItemVisibility::always;
  std::map<uint64_t, std::function<void()>> notices_;
  uint64_t nextID_ = 0;
};

}  // namespace tavilune::app
