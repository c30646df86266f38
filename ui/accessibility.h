// What a screen reader sees of a laid-out tree.
#pragma once

#include <string>
#include <vector>

#include "ui/layout.h"

namespace tavilune::ui {

struct AccessibilityElement {
  std::string role;
  std::string identifier;
  std::string label;
  std::string value;
  std::string hint;
  Rect frame;  // screen coordinates
  // The part of `frame` no enclosing clip cuts away; empty when it is all
  // clipped away, as a row scrolled out of its area is.
  Rect shown;
  bool enabled = true;
  std::vector<std::string> traits;
  std::vector<std::string> actions;
  std::vector<AccessibilityElement> children;
};

// Hidden subtrees are pruned; an element that ignores its children keeps
// none, one that combines them takes their labels. Text outside any element
// is a static-text element of its own. `origin` is the tree's screen position.
std::vector<AccessibilityElement> accessibilityTree(const LaidOut& tree, Point origin = {});

}  // namespace tavilune::ui
