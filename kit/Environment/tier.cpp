// Raw values of the tier and the effects of a tier change.
#include "kit/Environment/tier.h"

namespace tavilune::kit {

std::optional<Tier> Tier::fromRawValue(std::string_view raw) {
  for (Value value : allCases) {
    if (Tier(value).rawValue() == raw) return Tier(value);
  }
  return std::nullopt;
}

std::string_view Tier::rawValue() const {
  switch (value_) {
    case copyNext:
      return "copyNext";
    case nextPastes:
      return "nextPastes";
    case commandV:
      return "commandV";
  }
  return "copyNext";
}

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
