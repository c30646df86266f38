// The field's nature comes only from the field probe, which counts a text
// field whose subrole could not be read as a password field: such a field is
// never asked for its identifier, label, placeholder, value or frame.
#include "app/Services/live_focused_field.h"

#include <algorithm>
#include <chrono>

#include "app/Services/bounded_accessibility.h"
#include "app/Services/destination_field_probe.h"

namespace tavilune::app {

using Probe = DestinationFieldProbe;
using Nature = kit::FormField::Nature;

std::optional<FocusedField> LiveFocusedField::focusedField() {
  const std::optional<platform::RunningApplication> front = needs_.workspace.frontmostApplication();
  if (!front) return std::nullopt;
  const platform::Nanoseconds start = needs_.clock.uptime();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(needs_.clock.uptime() - start).count();
  };
  const auto spent = [&] { return elapsed() >= budgetSeconds; };
  // Each message waits for what is left of the budget, at least 1 ms, and
  // never past the main thread's cap.
  BoundedAccessibility ax(
      needs_.accessibility,
      [&] {
        const double cap =
            static_cast<double>(needs_.keyBudget.cappedWaitMs(mainThreadWaitMs)) / 1000.0;
        return std::max(std::min(budgetSeconds - elapsed(), cap), 0.001);
      },
      true);

  const platform::AXElement application = ax.application(front->pid);
  const std::optional<platform::AXElement> focused =
      Probe::element(ax, application, "AXFocusedUIElement");
  if (!focused || spent()) return std::nullopt;

  const std::optional<std::string> role = Probe::string(ax, *focused, "AXRole");
  const std::optional<Nature> nature = Probe::nature(ax, *focused, role);
  // A text field read too late keeps its nature but nothing beyond its role.
  if (nature != Nature::Text || spent()) {
    return FocusedField{
        .nature = nature,
        .fingerprint = kit::DestinationFieldFingerprint({.role = role}),
        .frame = std::nullopt,
        .bundleID = front->bundleID,
    };
  }
  std::optional<std::string> subrole = Probe::string(ax, *focused, "AXSubrole");
  std::optional<std::string> identifier = Probe::string(ax, *focused, "AXIdentifier");
  std::optional<std::string> label = Probe::label(ax, *focused);
  std::optional<std::string> placeholder = Probe::string(ax, *focused, "AXPlaceholderValue");
  kit::DestinationFieldFingerprint fingerprint({.role = role,
                                                .subrole = std::move(subrole),
                                                .identifier = std::move(identifier),
                                                .label = std::move(label),
                                                .placeholder = std::move(placeholder),
                                                .path = {}});
  return FocusedField{.nature = Nature::Text,
                      .fingerprint = std::move(fingerprint),
                      .frame = Probe::frame(ax, *focused),
                      .bundleID = front->bundleID};
}

}  // namespace tavilune::app
