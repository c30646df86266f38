// The permission-step rules of the first-launch guide.
#include "kit/Environment/first_launch_rules.h"

namespace tavilune::kit {

FirstLaunchRules::StepStatus FirstLaunchRules::status(bool granted, bool cameBackWithout) {
  if (granted) return StepStatus::allowed;
  return cameBackWithout ? StepStatus::stillNotAllowed : StepStatus::notAllowed;
}

std::optional<FirstLaunchRules::StepStatus> FirstLaunchRules::pasteStep(PasteAccess access,
                                                                        bool decided, int macOS) {
  // Before 27 an allowed access shows no step, and one that asks shows it only once decided: asks,
  // undecided, on 26 gives none, but on 27 gives notAllowed. Denied ignores both version and
  // decision.
  const bool recent = macOS >= 27;
  switch (access) {
    case PasteAccess::unavailable:
      return std::nullopt;
    case PasteAccess::asks:
      if (recent || decided) return StepStatus::notAllowed;
      return std::nullopt;
    case PasteAccess::allowed:
      if (recent) return StepStatus::allowed;
      return std::nullopt;
    case PasteAccess::denied:
      return StepStatus::stillNotAllowed;
  }
  // The switch has no default, so a compiler can warn about an enumerator without a case.
  return std::nullopt;
}

}  // namespace tavilune::kit
