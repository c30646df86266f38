/*
 * Decides an offer's time limit; either exemption overrides `seconds`, itself possibly none.
 */
#include "kit/Interface/proposal_rules.h"

namespace tavilune::kit {

std::optional<double> ProposalRules::stay(bool firstOfItsKind) const {
  if (assistive || firstOfItsKind) return std::nullopt;
  return seconds;
}

}  // namespace tavilune::kit
