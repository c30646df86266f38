/*
 * Answers whether a paste should carry files only, from the front application first and the
 * focused role second.
 */
#include "kit/Paste/paste_target.h"

#include <algorithm>

namespace tavilune::kit::PasteTargetRule {

bool takesFilesOnly(const std::optional<std::string>& frontBundleID,
                    const std::function<std::optional<std::string>()>& focusedRole) {
  if (!frontBundleID || *frontBundleID != finder) return false;
  const auto role = focusedRole ? focusedRole() : std::nullopt;
  // No role, whether unanswered or because focusedRole is empty, counts as outside a text field.
  if (!role) return true;
  return std::find(textInputs.begin(), textInputs.end(), *role) == textInputs.end();
}

}  // namespace tavilune::kit::PasteTargetRule
