// When a paste into the Finder is given as files only: outside a text field.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune::kit::PasteTargetRule {

inline constexpr std::string_view finder = "com.apple.finder";
inline constexpr std::array<std::string_view, 4> textInputs = {"AXTextField", "AXTextArea",
                                                               "AXSearchField", "AXComboBox"};
// The longest a caller waits for the focused element's role for this rule.
inline constexpr double patience = 0.05;

// `focusedRole` is asked only when the Finder is in front.
bool takesFilesOnly(const std::optional<std::string>& frontBundleID,
                    const std::function<std::optional<std::string>()>& focusedRole);

}  // namespace tavilune::kit::PasteTargetRule
