// The effects of a tier change.
#include "kit/Environment/tier.h"

namespace tavilune::kit {

std::vector<Tier::Effect> Tier::effects(Tier becoming) const {
  if (value_ == becoming.value_) return {};
  // Every real change forgets the handed copy first.
  if (becoming == commandV) {
    return {Effect::forgetHandedCopy, Effect::startKeyTap, Effect::releaseNextKey};
  }
  if (value_ == commandV) {
    return {Effect::forgetHandedCopy, Effect::stopKeyTap, Effect::holdNextKey};
  }
  return {Effect::forgetHandedCopy};
}

}  // namespace tavilune::kit
