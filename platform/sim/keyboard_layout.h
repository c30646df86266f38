// The simulated keyboard layouts: the US layout, a Dvorak layout whose V is
// not the US V key, and no input source at all; switching sends the
// layout-change notice on the main queue.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/executor.h"
#include "platform/keyboard.h"

namespace tavilune::platform::sim {

class KeyboardLayout final : public platform::KeyboardLayout {
 public:
  enum class Layout { us, dvorak, noInputSource };

  explicit KeyboardLayout(Executor& executor) : executor_(executor) {}

  std::optional<KeyTranslation> translate(uint16_t keyCode, uint32_t modifierKeyState,
                                          uint32_t& deadKeyState) const override;
  [[nodiscard]] Subscription observeSelectedInputSourceChanged(
      std::function<void()> handler) override;

  // The person selects another layout; observers hear of it on the main queue.
  void select(Layout layout);
  Layout selected() const;
  // A translation that fails with this status for every key (0: none fails).
  void failTranslations(int32_t status);

 private:
  Executor& executor_;
  mutable std::mutex lock_;
  Layout layout_ = Layout::us;
  int32_t failure_ = 0;
  std::vector<std::weak_ptr<std::function<void()>>> observers_;
};

}  // namespace tavilune::platform::sim
