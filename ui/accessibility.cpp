/*
 * Turns a laid-out tree into the elements a screen reader is given. One recursive walk takes the
 * screen origin and the clip narrowed so far down the tree and appends to the caller's list.
 * Accessibility modifiers become elements built from what was collected beneath them, texts become
 * elements of their own, and other nodes only pass on what their children yield.
 */
#include "ui/accessibility.h"

#include <optional>

#include "ui/visible_text.h"

namespace tavilune::ui {

namespace {

void collect(const LaidOut& n, Point origin, std::optional<Rect> clip, std::vector<AccessibilityElement>& out);

// Takes the labels of the top-level elements only, not of what they contain. Empty labels are
// skipped, so "one", "" and "two" give "one, two" with no doubled comma.
std::string joined(const std::vector<AccessibilityElement>& elements) {
  std::string out;
  for (const auto& e : elements) {
    if (e.label.empty()) continue;
    if (!out.empty()) out += ", ";
    out += e.label;
  }
  return out;
}

// Accessibility modifiers stacked directly on one another describe one element.
const LaidOut& merge(const LaidOut& n, AccessibilityInfo& info) {
  // The outermost modifier is read first and an inner one only fills what is still unset, so an
  // outer `hidden` of false holds against an inner true. Traits and actions add up instead, outer
  // ones first.
  const LaidOut* at = &n;
  while (const auto* a = std::get_if<node::Accessibility>(&at->node->kind)) {
    const AccessibilityInfo& i = a->info;
    if (!info.hidden && i.hidden) info.hidden = i.hidden;
    if (!info.element && i.element) info.element = i.element;
    if (!info.role && i.role) info.role = i.role;
    if (!info.identifier && i.identifier) info.identifier = i.identifier;
    if (!info.label && i.label) info.label = i.label;
    if (!info.value && i.value) info.value = i.value;
    if (!info.hint && i.hint) info.hint = i.hint;
    info.traits.insert(info.traits.end(), i.traits.begin(), i.traits.end());
    info.actions.insert(info.actions.end(), i.actions.begin(), i.actions.end());
    at = &at->children[0];
  }
  return *at;
}

// Frames all lie in one coordinate space, so children get the same origin as their parent, changed
// only by what `shiftedBy` adds on the way. An unset `clip` means nothing has cut the tree yet,
// which differs from an empty one.
void collect(const LaidOut& n, Point origin, std::optional<Rect> clip, std::vector<AccessibilityElement>& out) {
  origin = shiftedBy(n, origin);
  const Rect screen = n.frame.offset(origin.x, origin.y);
  const Rect shown = clip ? screen.intersection(*clip) : screen;
  if (std::holds_alternative<node::Accessibility>(n.node->kind)) {
    AccessibilityInfo info;
    const LaidOut& inner = merge(n, info);
    if (info.hidden.value_or(false)) return;
    std::vector<AccessibilityElement> children;
    collect(inner, origin, clip, children);
    // With neither a mode nor a label the modifier makes no element, and what lies beneath joins
    // the caller's list directly.
    if (!info.element && !info.label) {
      out.insert(out.end(), children.begin(), children.end());
      return;
    }
    AccessibilityElement e;
    e.role = info.role.value_or("group");
    e.identifier = info.identifier.value_or("");
    e.value = visibleText(info.value.value_or(""));
    e.hint = visibleText(info.hint.value_or(""));
    e.traits = info.traits;
    e.actions = info.actions;
    e.frame = screen;
    e.shown = shown;
    e.enabled = n.env.isEnabled;
    const auto mode = info.element.value_or(AccessibilityChildren::Contain);
    e.label = info.label ? visibleText(*info.label)
                         : (mode == AccessibilityChildren::Combine ? joined(children) : "");
    if (mode == AccessibilityChildren::Contain) e.children = std::move(children);
    if (!info.element && children.size() == 1 && info.label) {
      // A label set on a single text replaces what the text says.
      e.role = children.empty() ? e.role : children.front().role;
    }
    out.push_back(std::move(e));
    return;
  }
  if (const auto* t = std::get_if<node::Text>(&n.node->kind)) {
    AccessibilityElement e;
    e.role = "staticText";
    e.label = visibleText(t->text.plain());
    e.frame = screen;
    e.shown = shown;
    e.enabled = n.env.isEnabled;
    out.push_back(std::move(e));
    return;
  }
  // Only the masked content, the first child, is walked, and a mask does not narrow the clip.
  if (std::holds_alternative<node::Mask>(n.node->kind)) {
    collect(n.children[0], origin, clip, out);
    return;
  }
  // A clip's bounds, whatever its shape, cut what lies inside it.
  if (std::holds_alternative<node::Clip>(n.node->kind)) clip = clip ? clip->intersection(screen) : screen;
  for (const auto& c : n.children) {
    // A fully transparent child drops out with its whole subtree, while a faint one is still read.
    if (c.presentedOpacity <= 0) continue;
    collect(c, origin, clip, out);
  }
}

}  // namespace

std::vector<AccessibilityElement> accessibilityTree(const LaidOut& tree, Point origin) {
  std::vector<AccessibilityElement> out;
  collect(tree, origin, std::nullopt, out);
  return out;
}

}  // namespace tavilune::ui
