// Each accessibility call gets what is left of the budget as its messaging
// time-out (at least 1 ms), so one slow application cannot hold the reading.
#include "app/Features/focused_element.h"

#include <algorithm>
#include <chrono>


namespace tavilune::app {

using platform::AXElement;
using platform::Nanoseconds;

FocusedElement::FocusedElement(platform::Accessibility& accessibility, const platform::Clock& clock,
                               const platform::Workspace& workspace,
                               const kit::KeyBudget& keyBudget)
    : accessibility_(accessibility), clock_(clock), workspace_(workspace), keyBudget_(keyBudget) {}

namespace {

bool isTextInput(std::string_view role) {
  return std::find(FocusedElement::textInputs.begin(), FocusedElement::textInputs.end(), role) !=
         FocusedElement::textInputs.end();
}

// The attribute's text; none for an error or a value of another kind.
std::optional<std::string> textOf(const platform::AXResult& result) {
  return platform::axValueAs<std::string>(result);
}

// The attribute's element; none for an error or a value of another kind.
std::optional<AXElement> elementOf(const platform::AXResult& result) {
  return platform::axValueAs<AXElement>(result);
}

}  // namespace

std::optional<std::string> FocusedElement::role(int32_t pid, double budgetSeconds) const {
  const Nanoseconds start = clock_.uptime();
  const auto budget = std::chrono::duration_cast<Nanoseconds>(
      std::chrono::duration<double>(std::max(budgetSeconds, 0.0)));
  auto usedUp = [&] { return clock_.uptime() - start >= budget; };
  auto read = [&](const AXElement& element, std::string_view attribute) {
    const Nanoseconds left = budget - (clock_.uptime() - start);
    const double seconds = std::max(std::chrono::duration<double>(left).count(), 0.001);
    accessibility_.setMessagingTimeout(element, seconds);
    return accessibility_.copyAttribute(element, attribute);
  };

  const AXElement application = accessibility_.application(pid);
  const std::optional<AXElement> focused = elementOf(read(application, "AXFocusedUIElement"));
  if (!focused || usedUp()) return std::nullopt;

  const auto roleResult = read(*focused, "AXRole");
  if (std::holds_alternative<platform::AXError>(roleResult) || usedUp()) return std::nullopt;
  auto role = textOf(roleResult);
  if (!role) return std::nullopt;
  if (isTextInput(*role)) return role;

  const auto subroleResult = read(*focused, "AXSubrole");
  if (usedUp()) return role;
  auto subrole = textOf(subroleResult);
  if (subrole && isTextInput(*subrole)) return subrole;
  return role;
}

std::optional<std::string> FocusedElement::roleInTheApplicationInFront() const {
  const auto front = workspace_.frontmostApplication();
  if (!front) return std::nullopt;
  const auto budgetMs = keyBudget_.cappedWaitMs(static_cast<int64_t>(patience * 1000));
  return role(front->pid, static_cast<double>(budgetMs) / 1000.0);
}

}  // namespace tavilune::app
