// The time-out is set per element because the system keeps it per element;
// setting it sends nothing to the application.
#include "app/Services/bounded_accessibility.h"

namespace tavilune::app {

using platform::AXError;

BoundedAccessibility::BoundedAccessibility(platform::Accessibility& accessibility,
                                           std::function<double()> limitSeconds,
                                           bool stopAfterTimeOut)
    : inner_(accessibility),
      limitSeconds_(std::move(limitSeconds)),
      stopAfterTimeOut_(stopAfterTimeOut) {}

// Runs before each forwarded message, so the time-out is on the element before anything is sent.
// Once timedOut_ is set and stopAfterTimeOut_ is on, it refuses without asking limitSeconds_
// again; with stopAfterTimeOut_ off, the flag only feeds metTimeOut().
bool BoundedAccessibility::prepare(const platform::AXElement& element) {
  if (timedOut_ && stopAfterTimeOut_) return false;
  const double seconds = limitSeconds_();
  // A used-up limit counts as a time-out too. With stopAfterTimeOut_ on, a limit that answers 0
  // once therefore keeps back later messages even if it would answer 2 next time.
  if (seconds <= 0) {
    timedOut_ = true;
    return false;
  }
  inner_.setMessagingTimeout(element, seconds);
  return true;
}

namespace {

// One overload per answer type lets noted() serve every call. Only cannotComplete counts; other
// errors are real answers and leave later messages free to go.
bool isTimeOut(const platform::AXResult& answer) {
  return answer == platform::AXResult(AXError::cannotComplete);
}
bool isTimeOut(const platform::AXResults& answer) {
  return answer == platform::AXResults(AXError::cannotComplete);
}
bool isTimeOut(const platform::AXSettable& answer) {
  return answer == platform::AXSettable(AXError::cannotComplete);
}
// Here an empty optional compares unequal to the error, so an answer without an error is not taken
// for a time-out.
bool isTimeOut(const std::optional<AXError>& answer) {
  return answer == AXError::cannotComplete;
}
bool isTimeOut(const platform::AXHit& answer) {
  return answer == platform::AXHit(AXError::cannotComplete);
}

}  // namespace

// Hands the answer back unchanged and remembers a time-out for the next prepare(). Nothing in this
// class clears timedOut_, so a new round of messages needs a new object.
template <class Answer>
Answer BoundedAccessibility::noted(Answer answer) {
  if (isTimeOut(answer)) timedOut_ = true;
  return answer;
}

// A message kept back gets the same answer as one that timed out, so callers need a single path
// for both. The other calls below follow the same pattern.
platform::AXResult BoundedAccessibility::copyAttribute(const platform::AXElement& element,
                                                       std::string_view attribute) {
  if (!prepare(element)) return AXError::cannotComplete;
  return noted(inner_.copyAttribute(element, attribute));
}

platform::AXResults BoundedAccessibility::copyAttributes(
    const platform::AXElement& element, const std::vector<std::string>& attributes) {
  if (!prepare(element)) return AXError::cannotComplete;
  return noted(inner_.copyAttributes(element, attributes));
}

platform::AXResult BoundedAccessibility::copyParameterizedAttribute(
    const platform::AXElement& element, std::string_view attribute, const platform::AXValue& parameter) {
  if (!prepare(element)) return AXError::cannotComplete;
  return noted(inner_.copyParameterizedAttribute(element, attribute, parameter));
}

platform::AXSettable BoundedAccessibility::isAttributeSettable(const platform::AXElement& element,
                                                               std::string_view attribute) {
  if (!prepare(element)) return AXError::cannotComplete;
  return noted(inner_.isAttributeSettable(element, attribute));
}

std::optional<AXError> BoundedAccessibility::setAttributeValue(const platform::AXElement& element,
                                                               std::string_view attribute,
                                                               const platform::AXValue& value) {
  if (!prepare(element)) return AXError::cannotComplete;
  return noted(inner_.setAttributeValue(element, attribute, value));
}

platform::AXHit BoundedAccessibility::elementAtPosition(const platform::AXElement& application,
                                                        platform::AXPoint at) {
  // The message goes to the application element, so that is the one given the time-out.
  if (!prepare(application)) return AXError::cannotComplete;
  return noted(inner_.elementAtPosition(application, at));
}

}  // namespace tavilune::app
