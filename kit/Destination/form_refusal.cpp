#include "kit/Destination/form_refusal.h"

namespace tavilune::kit {

NotifNotice notice(FormRefusal refusal) {
  constexpr const char* kDidNotStart = "Destination Mode did not start";
  switch (refusal) {
    case FormRefusal::flowOff:
      return {kDidNotStart, "Flow is off. Turn it on and copy what goes into the form."};
    case FormRefusal::nothingWaits:
      return {kDidNotStart, "No copy waits in the Flow. Copy what goes into the form."};
    case FormRefusal::noWindow:
      return {kDidNotStart, "Bring the form's window in front, then start again."};
    case FormRefusal::needsAccessibility:
      return {kDidNotStart, "Tavilune needs Accessibility access to see the fields."};
    case FormRefusal::notInFront:
      return {"Nothing was filled", "The form is no longer in front. Bring it back, press Fill."};
    case FormRefusal::flowChangedSinceTheFill:
      return {"The fill was not undone", "The Flow changed since the fill."};
  }
  return {};
}

}  // namespace tavilune::kit
