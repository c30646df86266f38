// Simulated accessibility of other applications: elements with attributes a
// test sets, slow applications whose calls run into the messaging time-out.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/system.h"

namespace tavilune::platform::sim {

class Accessibility final : public platform::Accessibility {
 public:
  // The system's default wait for an application's answer.
  static constexpr double defaultTimeoutSeconds = 6.0;

  Accessibility(Clock& clock, const platform::System& system);

  AXElement application(int32_t pid) override;
  void setMessagingTimeout(const AXElement& element, double seconds) override;
  AXResult copyAttribute(const AXElement& element, std::string_view attribute) override;

  // Fixtures: an application's tree of elements and how they answer.
  void addApplication(int32_t pid);
  AXElement addElement(int32_t pid);
  void setAttribute(const AXElement& element, const std::string& attribute, AXValue value);
  void failAttribute(const AXElement& element, const std::string& attribute, AXError error);
  void removeElement(const AXElement& element);
  // Every call into this application takes `delay` before it answers.
  void setDelay(int32_t pid, Nanoseconds delay);

  int reads() const;
  // The time-out last set on the element, in seconds.
  double messagingTimeout(const AXElement& element) const;

 private:
  using Key = std::pair<int32_t, uint64_t>;
  struct Element {
    std::map<std::string, std::variant<AXValue, AXError>, std::less<>> attributes;
    double timeout = defaultTimeoutSeconds;
  };
  void pass(Nanoseconds duration);

  Clock& clock_;
  const platform::System& system_;
  mutable std::mutex lock_;
  std::map<Key, Element> elements_;
  std::map<int32_t, Nanoseconds> delays_;
  uint64_t nextID_ = 1;
  int reads_ = 0;
};

}  // namespace tavilune::platform::sim
