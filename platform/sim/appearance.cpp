#include "platform/sim/appearance.h"

namespace tavilune::platform::sim {

Appearance AppearanceSource::standard() {
  Appearance a;
  a.accent = {0 / 255.0, 122 / 255.0, 255 / 255.0, 1};
  a.link = {0 / 255.0, 104 / 255.0, 218 / 255.0, 1};
  a.keyboardFocus = {0 / 255.0, 103 / 255.0, 244 / 255.0, 0.5};
  return a;
}

Appearance AppearanceSource::current() const {
  std::lock_guard hold(lock_);
  return current_;
}

Subscription AppearanceSource::observe(Handler handler) {
  auto held = std::make_shared<Handler>(std::move(handler));
  {
    std::lock_guard hold(lock_);
    std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
    observers_.push_back(held);
  }
  return Subscription([held]() mutable { held.reset(); });
}

void AppearanceSource::set(Appearance appearance) {
  std::vector<std::weak_ptr<Handler>> told;
  {
    std::lock_guard hold(lock_);
    if (current_ == appearance) return;
    current_ = std::move(appearance);
    told = observers_;
  }
  auto shown = std::make_shared<const Appearance>(current());
  for (auto& weak : told)
    executor_.main().post([weak, shown] {
      if (auto handler = weak.lock()) (*handler)(*shown);
    });
}

void AppearanceSource::setName(std::string name) {
  Appearance a = current();
  a.name = std::move(name);
  set(std::move(a));
}

void AppearanceSource::setReduceMotion(bool on) {
  Appearance a = current();
  a.reduceMotion = on;
  set(std::move(a));
}

void AppearanceSource::setReduceTransparency(bool on) {
  Appearance a = current();
  a.reduceTransparency = on;
  set(std::move(a));
}

}  // namespace tavilune::platform::sim
