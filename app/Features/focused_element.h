// The accessibility role of the focused element of the front application, read
// within a time budget so a paste decision never waits on a slow application.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Services/destination_field_probe.h"
#include "kit/Paste/key_budget.h"
#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/workspace.h"

namespace tavilune::app {

class FocusedElement {
 public:
  // Roles that take typed text (the field probe's); a subrole among them is
  // more telling than the role.
  static constexpr const auto& textInputs = DestinationFieldProbe::textRoles;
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
