// Accessibility of other applications: their elements, attribute reads (one
// at a time or several in one request), writes, the settable query, the
// element at a screen point, with a messaging time-out per element, and the
// error kinds such calls give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavilune::platform {

enum class AXError : uint8_t {
  unsupported,      // the element has no such attribute
  noValue,          // the attribute exists but holds nothing
  cannotComplete,   // the application did not answer in time
  invalidElement,   // the element is gone
  notTrusted,       // this process may not use accessibility
  illegalArgument,  // a value of the wrong kind was handed in
};

// One element of one application; `id` 0 is the application element itself.
struct AXElement {
  int32_t pid = 0;
  uint64_t id = 0;
  friend bool operator==(const AXElement&, const AXElement&) = default;
};

// Screen points are in the accessibility space: origin at the top-left of
// the main display, y growing downward.
struct AXPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const AXPoint&, const AXPoint&) = default;
};
struct AXSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const AXSize&, const AXSize&) = default;
};
// A text range in UTF-16 code units.
struct AXRange {
  int64_t location = 0;
  int64_t length = 0;
  friend bool operator==(const AXRange&, const AXRange&) = default;
};
// A rectangle in the same space, such as the bounds of a range of text.
struct AXRect {
  AXPoint origin{};
  AXSize size{};
  friend bool operator==(const AXRect&, const AXRect&) = default;
};
// Styled text; only its characters (UTF-8) matter to us.
struct AXAttributedText {
  std::string characters;
  friend bool operator==(const AXAttributedText&, const AXAttributedText&) = default;
};
using AXElements = std::vector<AXElement>;

using AXValue = std::variant<AXElement, std::string, double, bool, AXPoint, AXSize, AXRange,
                             AXElements, AXAttributedText, AXRect>;
using AXResult = std::variant<AXValue, AXError>;
// Several attributes in one request: one error for the whole request, or
// one result per name asked, in the order asked.
using AXResults = std::variant<std::vector<AXResult>, AXError>;
using AXSettable = std::variant<bool, AXError>;
using AXHit = std::variant<AXElement, AXError>;

// The value when it is of the kind asked; another kind reads as a failure.
template <class Kind>
std::optional<Kind> axValueAs(const AXResult& result) {
  const auto* value = std::get_if<AXValue>(&result);
  if (!value) return std::nullopt;
  const auto* kind = std::get_if<Kind>(value);
  if (!kind) return std::nullopt;
  return *kind;
}

class Accessibility {
 public:
  virtual ~Accessibility() = default;

  virtual AXElement application(int32_t pid) = 0;
  // The element that stands for the whole system: its focused element is
  // the front application's.
  virtual AXElement systemWide() = 0;
  // How long a call to this element waits for its application, in seconds.
  // Unset on an element, its application's holds, else the system-wide
  // element's.
  virtual void setMessagingTimeout(const AXElement& element, double seconds) = 0;
  virtual AXResult copyAttribute(const AXElement& element, std::string_view attribute) = 0;
  virtual AXResults copyAttributes(const AXElement& element,
                                   const std::vector<std::string>& attributes) = 0;
  // An attribute read over a parameter, such as the text or the bounds of a
  // range of characters ("AXStringForRange", "AXBoundsForRange").
  virtual AXResult copyParameterizedAttribute(const AXElement& element, std::string_view attribute,
                                              const AXValue& parameter) = 0;
  virtual AXSettable isAttributeSettable(const AXElement& element, std::string_view attribute) = 0;
  // None when the application took the value.
  virtual std::optional<AXError> setAttributeValue(const AXElement& element,
                                                   std::string_view attribute,
                                                   const AXValue& value) = 0;
  // The deepest element at a point of the application's windows (or of any
  // application's, asked of the system-wide element).
  virtual AXHit elementAtPosition(const AXElement& application, AXPoint at) = 0;
};

}  // namespace tavilune::platform
