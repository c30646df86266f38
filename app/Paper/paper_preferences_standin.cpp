// The will-change notice reaches every listener before the value changes.
#include "app/Paper/paper_preferences_standin.h"

namespace tavilune::app {

platform::Subscription PaperPreferencesStandIn::onWillChange(std::function<void()> notice) {
  const uint64_t id = nextID_++;
  notices_.emplace(id, std::move(notice));
  return platform::Subscription([this, id] { notices_.erase(id); });
}

void PaperPreferencesStandIn::set(MenuBarItemVisibility visibility) {
  const auto listening = notices_;
  for (const auto& [id, notice] : listening) notice();
  visibility_ = visibility;
}

}  // namespace tavilune::app
