// What one of our views presents to a screen reader when its elements are
// not views of their own: a group, not an element itself, whose children are
// built afresh at every request from what the view shows at that moment.
// Pressing an element or running one of its named actions answers whether
// anything was done.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pointer_events.h"
#include "platform/published.h"
#include "ui/geometry.h"

namespace tavilune::ui {

class AccessibilityGroup;

struct PresentedElement final : platform::AccessibleElement {
  enum class Role { button, staticText, textField, checkBox };
  // Runs what pressing means; false when it did nothing.
  using Perform = std::function<bool()>;
  struct Action {
    std::string name;
    Perform run;
  };

  Role role = Role::button;
  std::string subrole;  // "switch" for a check box drawn as a switch
  std::string identifier;
  std::string label;
  std::optional<std::string> value;
  std::optional<std::string> hint;
  Rect frame{};  // on the screen, y up
  bool enabled = true;
  const AccessibilityGroup* parent = nullptr;
  Perform press;  // none: pressing does nothing
  std::vector<Action> actions;

  bool performPress() const { return press ? press() : false; }
  // False when no action has that name, or it did nothing.
  bool perform(std::string_view name) const;
  std::vector<std::string> actionNames() const;
};

class AccessibilityGroup final : public platform::AccessibleElement {
 public:
  using Children = std::function<std::vector<PresentedElement>()>;
  // The group's and its children's labels, values and hints are said as
  // `visibleText` gives them.
  AccessibilityGroup(std::string label, Children children);

  const std::string& label() const { return label_; }
  // Built now, each with this group as its parent.
  std::vector<std::shared_ptr<PresentedElement>> children() const;
  // The last child whose frame holds the point (a later one wins where they
  // overlap); none when no child does, and the group itself answers.
  std::shared_ptr<PresentedElement> hitTest(Point onScreen) const;

  // Tells a screen reader to ask again: the view's layout changed.
  void layoutChanged() { layoutChanges_.set(layoutChanges_.value() + 1); }
  const platform::Published<uint64_t>& layoutChanges() const { return layoutChanges_; }

 private:
  std::string label_;
  Children children_;
  platform::Published<uint64_t> layoutChanges_{0};
};

}  // namespace tavilune::ui
