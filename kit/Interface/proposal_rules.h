// How long an offer of any kind stays on the bar, and how long the bar's
// answer key stays taken after it is shown.
#pragma once

#include <optional>

namespace tavilune::kit {

struct ProposalRules {
  static constexpr double keyHoldSeconds = 30;
  static constexpr double keyHoldAssistiveSeconds = 60;

  // The bar makes offers at all.
  bool isOn = true;
  // How long an offer stays; none for no limit.
  std::optional<double> seconds{};
  // An assistive technology is running: offers wait for their answer.
  bool assistive = false;

  // None (until answered) for the first offer of its kind or with an
  // assistive technology; otherwise `seconds`.
  std::optional<double> stay(bool firstOfItsKind) const;
  // How long the answer key stays taken after an offer is shown.
  double keyHold() const { return assistive ? keyHoldAssistiveSeconds : keyHoldSeconds; }

  friend bool operator==(const ProposalRules&, const ProposalRules&) = default;
};

}  // namespace tavilune::kit
