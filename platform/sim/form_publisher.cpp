// What a running form tells accessibility: its tree, its switches, and
// what keys and focus change in it.
#include "platform/sim/form_publisher.h"

#include <algorithm>

namespace tavilune::platform::sim {
namespace {

bool isTextRole(std::string_view role) {
  return role == "AXTextField" || role == "AXTextArea" || role == "AXSearchField" ||
         role == "AXComboBox";
}

// An empty list still gives a value, so an element without children answers with an empty list
// rather than with no attribute.
AXValue elementsValue(const std::vector<AXElement>& elements) {
  return AXValue(AXElements(elements));
}

}  // namespace

// With a null pointer `publishAll` and `publishState` do nothing; `putSwitch` needs a real one.
FormPublisher::FormPublisher(Accessibility* accessibility) : accessibility_(accessibility) {}

// Sets how one attribute of the application element, the one with id 0, answers. `missing` takes
// it away and makes it unsettable, and `refuses` then plays no part. `failing` breaks only the
// reading; writes are still accepted unless `refuses` is set.
void FormPublisher::putSwitch(int32_t pid, const char* name, TextAppSwitch value, bool refuses) {
  const AXElement application{pid, 0};
  const std::string attribute(name);
  switch (value) {
    case TextAppSwitch::missing:
      accessibility_->clearAttribute(application, attribute);
      accessibility_->setSettable(application, attribute, false);
      return;
    case TextAppSwitch::off:
      accessibility_->setAttribute(application, attribute, false);
      break;
    case TextAppSwitch::on:
      accessibility_->setAttribute(application, attribute, true);
      break;
    case TextAppSwitch::failing:
      accessibility_->failAttribute(application, attribute, AXError::cannotComplete);
      break;
  }
  accessibility_->setSettable(application, attribute, true);
  if (refuses) accessibility_->refuseWrite(application, attribute, AXError::cannotComplete);
}

// Publishes the whole tree: the application, its windows, then the nodes with what stays fixed
// between structural changes. It ends with `publishState`, which adds the values, selections and
// focus that vary.
void FormPublisher::publishAll(const TextApp& app, const FormTree& tree) {
  if (!accessibility_) return;
  Accessibility& ax = *accessibility_;
  const AXElement application{app.pid, 0};
  ax.setAttribute(application, "AXRole", std::string("AXApplication"));
  ax.setAttribute(application, "AXTitle", app.name);
  for (const LiveFormWindow& window : tree.windows) {
    ax.setAttribute(window.element, "AXRole", std::string("AXWindow"));
    ax.setAttribute(window.element, "AXTitle", window.title);
    ax.setAttribute(window.element, "AXPosition", AXPoint{window.frame.x, window.frame.y});
    ax.setAttribute(window.element, "AXSize", AXSize{window.frame.width, window.frame.height});
    ax.setAttribute(window.element, "AXParent", application);
    std::vector<AXElement> roots;
    // Roots, children and parents are indices into `tree.nodes`. A node that is gone keeps its
    // slot, so the indices stay valid, and it is left out wherever a list is built.
    for (std::size_t root : window.roots) {
      if (!tree.nodes[root].gone) roots.push_back(tree.nodes[root].element);
    }
    ax.setAttribute(window.element, "AXChildren", elementsValue(roots));
  }
  for (const FormNode& node : tree.nodes) {
    if (node.gone) continue;
    const FormElement& spec = node.spec;
    const AXElement& e = node.element;
    const auto window = std::find_if(tree.windows.begin(), tree.windows.end(),
                                     [&](const LiveFormWindow& w) { return w.element.id == node.window; });
    // A node whose window is no longer in the tree is not published.
    if (window == tree.windows.end()) continue;
    ax.setAttribute(e, "AXRole", spec.role);
    const auto optional = [&](const char* attribute, const std::optional<std::string>& text) {
      if (text) ax.setAttribute(e, attribute, *text);
    };
    // The failure wins even when the element also has a subrole.
    if (spec.subroleFails) {
      ax.failAttribute(e, "AXSubrole", AXError::cannotComplete);
    } else {
      optional("AXSubrole", spec.subrole);
    }
    optional("AXTitle", spec.title);
    optional("AXDescription", spec.description);
    optional("AXIdentifier", spec.identifier);
    optional("AXPlaceholderValue", spec.placeholder);
    if (spec.enabled) ax.setAttribute(e, "AXEnabled", *spec.enabled);
    if (spec.editable) ax.setAttribute(e, "AXEditable", *spec.editable);
    // Only the window's corner is added, never a parent's: in a window at (200, 100), an element
    // at (20, 30) is published at (220, 130), however deeply it is nested.
    ax.setAttribute(e, "AXPosition",
                    AXPoint{window->frame.x + spec.frame.x, window->frame.y + spec.frame.y});
    ax.setAttribute(e, "AXSize", AXSize{spec.frame.width, spec.frame.height});
    // A node without a parent node hangs directly under its window.
    ax.setAttribute(e, "AXParent", node.parent ? tree.nodes[*node.parent].element : window->element);
    ax.setAttribute(e, "AXWindow", window->element);
    std::vector<AXElement> children;
    for (std::size_t child : node.children) {
      if (!tree.nodes[child].gone) children.push_back(tree.nodes[child].element);
    }
    if (spec.listsItsWindowAndItself) children.insert(children.end(), {window->element, e});
    ax.setAttribute(e, "AXChildren", elementsValue(children));
    ax.setUnpublished(e, spec.unpublished);
    // A field's value is left to `publishState`, because it comes from the application's current
    // text and not from the element's first one.
    if (!spec.field && spec.text) ax.setAttribute(e, "AXValue", *spec.text);
    if (spec.labelledBy) {
      // The first static text with these words wins, in node order and across all windows. Without
      // a match the field gets no title element.
      for (const FormNode& other : tree.nodes) {
        if (!other.gone && !other.spec.field && other.spec.role == "AXStaticText" &&
            other.spec.text == spec.labelledBy) {
          ax.setAttribute(e, "AXTitleUIElement", other.element);
          break;
        }
      }
    }
    ax.setSettable(e, "AXFocused", true);
    if (spec.field) {
      ax.setSecure(e, spec.subrole == "AXSecureTextField");
      ax.setSettable(e, "AXValue", spec.valueSettable);
      ax.setSettable(e, "AXSelectedTextRange", spec.answersSelection);
    }
  }
  publishState(app, tree);
}

// Refreshes what keys and focus change, without walking the structure again: field texts,
// selections, the focus and the window list. It reads the fields from `app`, so `app` has to be up
// to date before the call.
void FormPublisher::publishState(const TextApp& app, const FormTree& tree) {
  if (!accessibility_) return;
  Accessibility& ax = *accessibility_;
  const AXElement application{app.pid, 0};
  std::optional<AXElement> focused;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const FormNode& node = tree.nodes[i];
    if (node.gone) continue;
    // `focusedOther` is the index of a focused element that is no field; when it is empty, the
    // comparison is false for every node.
    bool hasFocus = tree.focusedOther == i;
    if (node.spec.field) {
      // Node and field are joined by name, and the first field of that name counts. A node without
      // a counterpart is passed over, its focus included.
      auto field = std::find_if(app.fields.begin(), app.fields.end(),
                                [&](const TextAppField& f) { return f.name == *node.spec.field; });
      if (field == app.fields.end()) continue;
      // For fields the application's own focus decides, replacing the answer above. Comparing
      // addresses asks whether the field found is the one at index `*app.focused`.
      hasFocus = app.focused && &app.fields[*app.focused] == &*field;
      // Only the value fails; the selection below is still published.
      if (node.spec.valueUnreadable) {
        ax.failAttribute(node.element, "AXValue", AXError::cannotComplete);
      } else {
        ax.setAttribute(node.element, "AXValue", field->text);
      }
      if (node.spec.answersSelection) {
        ax.setAttribute(node.element, "AXSelectedTextRange",
                        AXRange{field->selectionLocation, field->selectionLength});
      }
    } else if (!isTextRole(node.spec.role) && !hasFocus) {
      ax.setAttribute(node.element, "AXFocused", false);
      continue;
    }
    ax.setAttribute(node.element, "AXFocused", hasFocus);
    if (hasFocus) focused = node.element;
  }
  std::vector<AXElement> windows;
  for (const LiveFormWindow& window : tree.windows) windows.push_back(window.element);
  ax.setAttribute(application, "AXWindows", elementsValue(windows));
  ax.setAttribute(application, "AXChildren", elementsValue(windows));
  // Without a window both attributes answer "no value", so a window published earlier does not
  // linger as the focused one.
  if (windows.empty()) {
    ax.failAttribute(application, "AXFocusedWindow", AXError::noValue);
    ax.failAttribute(application, "AXMainWindow", AXError::noValue);
  } else {
    ax.setAttribute(application, "AXFocusedWindow", windows.front());
    ax.setAttribute(application, "AXMainWindow", windows.front());
  }
  // The first window in the tree is the front one: with three windows, the first answers true to
  // both and the other two false.
  for (std::size_t w = 0; w < windows.size(); ++w) {
    ax.setAttribute(windows[w], "AXMain", w == 0);
    ax.setAttribute(windows[w], "AXFocused", w == 0);
  }
  // With nothing focused the attribute is made to fail, or the application would go on naming the
  // element that had the focus before.
  if (focused) {
    ax.setAttribute(application, "AXFocusedUIElement", *focused);
  } else {
    ax.failAttribute(application, "AXFocusedUIElement", AXError::noValue);
  }
}

}  // namespace tavilune::platform::sim
