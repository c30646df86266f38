/*
 * Builds a view's elements on demand and answers hit tests and named actions on them. Nothing is
 * cached: `children` runs the callback each time and `hitTest` goes through it, so two requests
 * return different objects for the same thing on screen.
 */
#include "ui/accessibility_group.h"

#include "ui/visible_text.h"

namespace tavilune::ui {

AccessibilityGroup::AccessibilityGroup(std::string label, Children children)
    : label_(visibleText(label)), children_(std::move(children)) {}

bool PresentedElement::perform(std::string_view name) const {
  // The first action of that name decides, and a later duplicate is not tried even when the first
  // does nothing.
  for (const auto& action : actions)
    if (action.name == name) return action.run ? action.run() : false;
  return false;
}

std::vector<std::string> PresentedElement::actionNames() const {
  std::vector<std::string> names;
  names.reserve(actions.size());
  for (const auto& action : actions) names.push_back(action.name);
  return names;
}

std::vector<std::shared_ptr<PresentedElement>> AccessibilityGroup::children() const {
  std::vector<std::shared_ptr<PresentedElement>> out;
  if (!children_) return out;
  for (auto& element : children_()) {
    // A plain pointer that does not keep the group alive, so an element held longer than its group
    // must not follow it.
    element.parent = this;
    element.label = visibleText(element.label);
    if (element.value) element.value = visibleText(*element.value);
    if (element.hint) element.hint = visibleText(*element.hint);
    out.push_back(std::make_shared<PresentedElement>(std::move(element)));
  }
  return out;
}

std::shared_ptr<PresentedElement> AccessibilityGroup::hitTest(Point onScreen) const {
  const auto all = children();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Rect& f = (*it)->frame;
    // On the screen y grows upwards: the frame holds its bottom edge, not its top.
    if (onScreen.x >= f.minX() && onScreen.x < f.maxX() && onScreen.y >= f.minY() &&
        onScreen.y < f.maxY())
      return *it;
  }
  return nullptr;
}

}  // namespace tavilune::ui
