// Accessibility of other applications: their elements, attribute reads with a
// messaging time-out per element, and the error kinds such reads give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tavilune::platform {

enum class AXError : uint8_t {
  unsupported,     // the element has no such attribute
  noValue,         // the attribute exists but holds nothing
  cannotComplete,  // the application did not answer in time
  invalidElement,  // the element is gone
  notTrusted,      // this process may not use accessibility
};

// One element of one application; `id` 0 is the application element itself.
struct AXElement {
  int32_t pid = 0;
  uint64_t id = 0;
  friend bool operator==(const AXElement&, const AXElement&) = default;
};

using AXValue = std::variant<AXElement, std::string, double, bool>;
using AXResult = std::variant<AXValue, AXError>;

class Accessibility {
 public:
  virtual ~Accessibility() = default;

  virtual AXElement application(int32_t pid) = 0;
  // How long a call to this element waits for its application, in seconds.
  virtual void setMessagingTimeout(const AXElement& element, double seconds) = 0;
  virtual AXResult copyAttribute(const AXElement& element, std::string_view attribute) = 0;
};

}  // namespace tavilune::platform
