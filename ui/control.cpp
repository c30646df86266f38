/*
 * Makes controls as nodes and finds them again in a laid-out tree. The builders only pack
 * callbacks and shapes into node data; the searches walk the LaidOut tree and return pointers into
 * it, which hold no longer than that tree does. The search under a point goes from the last child
 * to the first and tries children before their parent, while the focus and default searches go
 * parent first, in child order. They share skipped(), which drops a whole subtree at once.
 */
#include "ui/control.h"

#include <cairo.h>

#include "platform/view.h"

namespace tavilune::ui {

Node Button(std::function<void()> action, std::function<Node(const ControlState&)> content, Shape contentShape,
            Shape focusShape) {
  return Node(node::Control{std::move(content), std::move(action), std::move(contentShape), std::move(focusShape),
                            true, nullptr});
}

Node WithDeleteCommand(const Node& control, std::function<void()> remove) {
  // Works on a copy, so the node passed in keeps its own behaviour. std::get throws unless that
  // node is itself a Control.
  node::Control c = std::get<node::Control>(control.data().kind);
  c.deleteAction = std::move(remove);
  return Node(std::move(c), control.data().children);
}

Node Toggle(Binding<bool> isOn, std::function<Node(const ControlState&, bool on)> content, Shape contentShape,
            Shape focusShape) {
  // Reads the binding at the press, not when the toggle is built, so a value changed elsewhere in
  // between is flipped from what it is now.
  auto flip = [isOn] { isOn.set(!isOn.get()); };
  auto draw = [isOn, content = std::move(content)](const ControlState& s) { return content(s, isOn.get()); };
  return Button(std::move(flip), std::move(draw), std::move(contentShape), std::move(focusShape));
}

AccessibilityInfo controlAccessibility(ControlRole role, std::string label, std::optional<std::string> value) {
  static constexpr const char* kRoles[] = {"button", "switch", "checkbox", "popUpButton"};
  AccessibilityInfo info;
  info.element = AccessibilityChildren::Ignore;
  // Indexed by the enum's value: the table must keep the order of ControlRole.
  info.role = kRoles[static_cast<int>(role)];
  if (!label.empty()) info.label = std::move(label);
  info.value = std::move(value);
  info.actions = {"press"};
  return info;
}

bool pathContains(const Path& path, Point point) {
  if (path.isEmpty()) return false;
  // Cairo answers exactly for curves; a one-pixel surface is all it needs.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  for (const auto& e : path.elements()) {
    switch (e.verb) {
      case Path::Verb::Move: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
      case Path::Verb::Line: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
      case Path::Verb::Cubic:
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
        break;
      case Path::Verb::Close: cairo_close_path(cr); break;
    }
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // No transform is set, so the point is taken in the path's own coordinates, and the surface's
  // size does not limit the answer. Open subpaths count as closed.
  const bool inside = cairo_in_fill(cr, point.x, point.y);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return inside;
}

namespace {

// Ends a search at this node and all below it. The focus and default searches ask this too, so
// turning hit testing off also takes a control out of the key-view loop. An opacity of 0.01 still
// counts as shown.
bool skipped(const LaidOut& n) {
  if (const auto* h = std::get_if<node::HitTesting>(&n.node->kind); h && !h->enabled) return true;
  if (const auto* o = std::get_if<node::Opacity>(&n.node->kind); o && o->value <= 0) return true;
  if (const auto* a = std::get_if<node::AnimatableOpacity>(&n.node->kind); a && a->opacity && a->opacity(a->value) <= 0)
    return true;
  return n.presentedOpacity <= 0;
}

// `drawn` takes the node's layout points to where they are drawn: offsets
// move a control's hit area with it and scale effects scale it.
const LaidOut* hit(const LaidOut& n, Point p, const Affine& drawn) {
  if (skipped(n)) return nullptr;
  const Point shift = shiftedBy(n, {});
  // The node's own scale and shift reach only its children; its own shape is tested under `drawn`.
  // The point stays in the tree's coordinates and shapes are brought to it: under a shift of 10, a
  // control framed from 0 to 40 is hit from 10 to 50.
  const Affine inner = drawnScale(n).then(Affine::translation(shift.x, shift.y)).then(drawn);
  // Later children lie above earlier ones.
  for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
    if (const LaidOut* found = hit(*it, p, inner)) return found;
  // Enabled or not, the control is returned, so a disabled one still covers what lies beneath it.
  if (const auto* c = std::get_if<node::Control>(&n.node->kind))
    if (pathContains(c->contentShape.path(n.frame).transformed(drawn), p)) return &n;
  return nullptr;
}

void collectFocusable(const LaidOut& n, std::vector<const LaidOut*>& out, bool withViews) {
  if (skipped(n)) return;
  if (const auto* c = std::get_if<node::Control>(&n.node->kind); c && c->focusable && n.env.isEnabled) out.push_back(&n);
  // A node holds one kind, so it cannot be added both as a control and as a hosted view.
  if (const platform::View* v = withViews ? platformViewOf(n) : nullptr; v && v->acceptsFirstResponder())
    out.push_back(&n);
  for (const auto& child : n.children) collectFocusable(child, out, withViews);
}

}  // namespace

const LaidOut* hitTest(const LaidOut& tree, Point point) { return hit(tree, point, Affine::identity()); }

std::vector<const LaidOut*> focusOrder(const LaidOut& tree) {
  std::vector<const LaidOut*> out;
  collectFocusable(tree, out, false);
  return out;
}

std::vector<const LaidOut*> keyViewOrder(const LaidOut& tree) {
  std::vector<const LaidOut*> out;
  collectFocusable(tree, out, true);
  return out;
}

platform::View* platformViewOf(const LaidOut& n) {
  const auto* h = std::get_if<node::Hosted>(&n.node->kind);
  return h && n.hosted ? h->view->platformView(n.hosted.get()) : nullptr;
}

Node DefaultAction(Node control) {
  return control.environment([](Environment& env) { env.set<DefaultActionKey>(true); });
}

const LaidOut* defaultControl(const LaidOut& tree) {
  if (skipped(tree)) return nullptr;
  // A disabled default does not end the search: its children and later siblings are still tried.
  if (const auto* c = std::get_if<node::Control>(&tree.node->kind);
      c && tree.env.isEnabled && tree.env.get<DefaultActionKey>())
    return &tree;
  for (const auto& child : tree.children)
    if (const LaidOut* found = defaultControl(child)) return found;
  return nullptr;
}

}  // namespace tavilune::ui
