/*
 * Compares candidates in the order given, against both the full name and the name without its
 * high-contrast prefix.
 */
#include "platform/appearance.h"

namespace tavilune::platform {

std::optional<std::string_view> Appearance::bestMatch(std::initializer_list<std::string_view> candidates) const {
  constexpr std::string_view highContrast = "AccessibilityHighContrast";
  std::string_view base = name;
  if (base.starts_with(highContrast)) base.remove_prefix(highContrast.size());
  // The view returned is the caller's candidate, not part of name.
  for (std::string_view candidate : candidates)
    if (candidate == name || candidate == base) return candidate;
  return std::nullopt;
}

}  // namespace tavilune::platform
