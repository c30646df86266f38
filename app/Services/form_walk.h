// One walk of a window's accessibility tree for its form fields, depth first,
// within its limits of elements, depth and time. It touches nothing but
// accessibility, so it runs off the main thread; ids come later.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "kit/Destination/form_field.h"
#include "platform/accessibility.h"
#include "platform/clock.h"

namespace tavilune::app {

struct FormWalk {
  struct Limits {
    int elements = 6000;
    std::size_t depth = 90;
    double seconds = 2.0;
  };
  // A field found, with everything but its id and `isInPage`.
  struct Found {
    platform::AXElement element;
    kit::FormField field;
    bool inWeb = false;
    bool inBar = false;
  };

  std::vector<Found> found;
  int elements = 0;
  bool sawWebArea = false;
  int milliseconds = 0;

  // None when the window's frame cannot be read. `stop` is asked before
  // each element: a later walk took this one's place.
  static std::optional<FormWalk> of(platform::Accessibility& accessibility,
                                    const platform::Clock& clock, const platform::AXElement& window,
                                    Limits limits, const std::function<bool()>& stop);

  // Whether each found field belongs to the page's own content.
  bool isInPage(const Found& found) const;
};

}  // namespace tavilune::app
