// The element trees of running forms: their elements and windows as
// accessibility knows them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/geometry.h"
#include "platform/sim/form_element.h"

namespace tavilune::platform::sim {

// One element of a running form: its accessibility element, how it answers
// (its children apart) and where it hangs.
struct FormNode {
  AXElement element;
  FormElement spec;  // without its children
  std::vector<std::size_t> children;
  std::optional<std::size_t> parent;
  std::size_t window = 0;
  bool gone = false;
  int focusRequests = 0;
};
// A running form's window and its top elements.
struct LiveFormWindow {
  AXElement element;
  std::string title;
  Rect frame;
  std::vector<std::size_t> roots;
};
// A running form's elements; removed ones stay, marked gone, so indexes hold.
struct FormTree {
  std::vector<FormNode> nodes;
  // Front to back.
  std::vector<LiveFormWindow> windows;
  // The element with the focus when it is not a field.
  std::optional<std::size_t> focusedOther;
};

}  // namespace tavilune::platform::sim
