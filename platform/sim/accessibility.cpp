// Attribute reads of the simulated applications. A slow application makes the
// caller wait on the clock, up to the element's messaging time-out.
#include "platform/sim/accessibility.h"

#include <chrono>

namespace tavilune::platform::sim {

Accessibility::Accessibility(Clock& clock, const platform::System& system)
    : clock_(clock), system_(system) {}

AXElement Accessibility::application(int32_t pid) {
  return {pid, 0};
}

void Accessibility::setMessagingTimeout(const AXElement& element, double seconds) {
  std::lock_guard guard(lock_);
  auto found = elements_.find({element.pid, element.id});
  if (found != elements_.end()) found->second.timeout = seconds;
}

AXResult Accessibility::copyAttribute(const AXElement& element, std::string_view attribute) {
  if (!system_.isAccessibilityTrusted()) return AXError::notTrusted;
  std::optional<std::variant<AXValue, AXError>> answer;
  Nanoseconds delay{0};
  double timeout = defaultTimeoutSeconds;
  {
    std::lock_guard guard(lock_);
    ++reads_;
    auto found = elements_.find({element.pid, element.id});
    if (found == elements_.end()) return AXError::invalidElement;
    timeout = found->second.timeout;
    auto value = found->second.attributes.find(attribute);
    answer = value == found->second.attributes.end()
                 ? std::variant<AXValue, AXError>(AXError::unsupported)
                 : value->second;
    if (auto slow = delays_.find(element.pid); slow != delays_.end()) delay = slow->second;
  }
  const auto patience = std::chrono::duration_cast<Nanoseconds>(
      std::chrono::duration<double>(timeout > 0 ? timeout : defaultTimeoutSeconds));
  if (delay > patience) {
    pass(patience);
    return AXError::cannotComplete;
  }
  if (delay.count() > 0) pass(delay);
  if (auto* error = std::get_if<AXError>(&*answer)) return *error;
  return std::get<AXValue>(*answer);
}

void Accessibility::addApplication(int32_t pid) {
  std::lock_guard guard(lock_);
  elements_.try_emplace({pid, 0});
}

AXElement Accessibility::addElement(int32_t pid) {
  std::lock_guard guard(lock_);
  const AXElement element{pid, nextID_++};
  elements_.try_emplace({pid, 0});
  elements_.try_emplace({pid, element.id});
  return element;
}

void Accessibility::setAttribute(const AXElement& element, const std::string& attribute,
                                 AXValue value) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].attributes.insert_or_assign(attribute, std::move(value));
}

void Accessibility::failAttribute(const AXElement& element, const std::string& attribute,
                                  AXError error) {
  std::lock_guard guard(lock_);
  elements_[{element.pid, element.id}].attributes.insert_or_assign(attribute, error);
}

void Accessibility::removeElement(const AXElement& element) {
  std::lock_guard guard(lock_);
  elements_.erase({element.pid, element.id});
}

void Accessibility::setDelay(int32_t pid, Nanoseconds delay) {
  std::lock_guard guard(lock_);
  delays_[pid] = delay;
}

int Accessibility::reads() const {
  std::lock_guard guard(lock_);
  return reads_;
}

double Accessibility::messagingTimeout(const AXElement& element) const {
  std::lock_guard guard(lock_);
  auto found = elements_.find({element.pid, element.id});
  return found == elements_.end() ? defaultTimeoutSeconds : found->second.timeout;
}

void Accessibility::pass(Nanoseconds duration) {
  auto room = std::make_shared<WaitRoom>();
  std::unique_lock held(room->lock);
  clock_.waitUntil(room, held, clock_.uptime() + duration, [] { return false; });
}

}  // namespace tavilune::platform::sim
