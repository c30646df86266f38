// The accessibility role of the focused element of the front application, read
// within a time budget so a paste decision never waits on a slow application.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/Paste/key_budget.h"
#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/workspace.h"

namespace tavilune::app {

class FocusedElement {
 public:
  // Roles that take typed text; a subrole among them is more telling than the role.
  static constexpr std::array<std::string_view, 4> textInputs = {"AXTextField", "AXTextArea",
                                                                 "AXSearchField", "AXComboBox"};
  // The most any reading may take.
  static constexpr double patience = 0.05;

  // While the main thread answers the key tap, `keyBudget` caps the reading.
  FocusedElement(platform::Accessibility& accessibility, const platform::Clock& clock,
                 const platform::Workspace& workspace, const kit::KeyBudget& keyBudget);

  std::optional<std::string> role(int32_t pid, double budgetSeconds) const;
  std::optional<std::string> roleInTheApplicationInFront() const;

 private:
  platform::Accessibility& accessibility_;
  const platform::Clock& clock_;
  const platform::Workspace& workspace_;
  const kit::KeyBudget& keyBudget_;
};

}  // namespace tavilune::app
