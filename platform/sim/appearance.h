// The simulated appearance: light ("Aqua") with the simulated desktop's
// accent, link and focus colours; a test changes any part at any moment and
// the observers hear it on the main queue.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/appearance.h"
#include "platform/executor.h"

namespace tavilune::platform::sim {

class AppearanceSource final : public platform::AppearanceSource {
 public:
  static Appearance standard();

  explicit AppearanceSource(Executor& executor) : executor_(executor) {}

  Appearance current() const override;
  [[nodiscard]] Subscription observe(Handler handler) override;

  // What the person changes in the system's settings.
  void set(Appearance appearance);
  void setName(std::string name);
  void setReduceMotion(bool on);
  void setReduceTransparency(bool on);

 private:
  Executor& executor_;
  mutable std::mutex lock_;
  Appearance current_ = standard();
  std::vector<std::weak_ptr<Handler>> observers_;
};

}  // namespace tavilune::platform::sim
