// Controls and the input that reaches them: buttons and toggles, the hit
// test that finds the control under a point, and the key-view loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/binding.h"
#include "ui/layout.h"
#include "ui/node.h"

namespace tavilune::ui {

// What the host keeps between updates: the identities of the control held
// down and of the one with the keyboard focus.
struct InputState {
  std::string pressed;
  std::string focused;
  friend bool operator==(const InputState&, const InputState&) = default;
};
struct InputKey {
  using Value = InputState;
  static Value defaultValue() { return {}; }
};

// A button: `action` on a release inside `contentShape`; the focus ring
// follows `focusShape`.
Node Button(std::function<void()> action, std::function<Node(const ControlState&)> content,
            Shape contentShape = Shape::rectangle(), Shape focusShape = Shape::rectangle());
// `control` (a button) that also answers the delete command while it has the focus.
Node WithDeleteCommand(const Node& control, std::function<void()> remove);
// A toggle over a binding: each press flips the value.
Node Toggle(Binding<bool> isOn, std::function<Node(const ControlState&, bool on)> content,
            Shape contentShape = Shape::rectangle(), Shape focusShape = Shape::rectangle());

// The roles a control is spoken as; each has a press action.
enum class ControlRole { Button, Switch, Checkbox, PopUpButton };
// One element for the control, its content folded in: a switch's value is
// "1" or "0".
AccessibilityInfo controlAccessibility(ControlRole role, std::string label = {},
                                       std::optional<std::string> value = std::nullopt);

// Whether `point` lies inside `path` by the non-zero rule.
bool pathContains(const Path& path, Point point);

// The topmost control whose content shape holds `point`; subtrees that take
// no hits or are drawn fully transparent are skipped. None when no control.
const LaidOut* hitTest(const LaidOut& tree, Point point);

// Enabled focusable controls in layout order: the key-view loop.
std::vector<const LaidOut*> focusOrder(const LaidOut& tree);
// A window's key-view loop: those controls and the hosted platform views that
// take the keyboard (text fields), in layout order.
std::vector<const LaidOut*> keyViewOrder(const LaidOut& tree);
// The platform view a laid-out hosted node is; none for any other node.
platform::View* platformViewOf(const LaidOut& n);

// The window's default button, which Return presses: a control under
// `DefaultAction(...)`.
struct DefaultActionKey {
  using Value = bool;
  static Value defaultValue() { return false; }
};
Node DefaultAction(Node control);
// The first enabled default control, in layout order; none without one.
const LaidOut* defaultControl(const LaidOut& tree);

}  // namespace tavilune::ui
