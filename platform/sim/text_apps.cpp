// Text fields of the simulated applications, fed from the key events, and
// the element trees of their forms as accessibility sees them.
#include "platform/sim/text_apps.h"

#include <algorithm>
#include <cctype>

#include "platform/sim/field_window.h"
#include "platform/sim/paste_filter.h"
#include "platform/sim/text_field_editing.h"

namespace tavilune::platform::sim {
namespace {

// Runs simulated applications: launch builds an App and, for a form, a Tree of windows and nodes;
// delivered passes key events to the fields, and written applies writes made through
// accessibility. Text and selection live in the App's fields, which nodes refer to by name. lock_
// guards this state, and the Locked methods expect it to be held. Changes to a form's fields and
// nodes are then published through publisher_, while workspace_ is told of launches and
// activations only after the lock is released. A bundle ID keeps a name's letters and digits in
// lower case: "My App 2" gives com.example.myapp2.
std::string bundleIDFor(std::string_view name) {
  std::string id = "com.example.";
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return id;
}


}  // namespace

// The hooks capture this, so the object has to stay at its address. They read sheets_, trees_ and
// tabStays_ without locking, because delivered already holds lock_ when it calls typedKeys_.take.
TextApps::TextApps(Workspace& workspace, KeyEvents& keyEvents, Pasteboards& pasteboards,
                   Accessibility* accessibility)
    : workspace_(workspace),
      keyEvents_(keyEvents),
      pasteboards_(pasteboards),
      accessibility_(accessibility),
      publisher_(accessibility),
      typedKeys_(TypedKeys::Hooks{
          .isSheet = [this](const App& app) { return sheets_.isSheet(app.pid); },
          .fillCells = [this](App& app, std::string_view text) { sheets_.fill(app, text); },
          .keepsFocusOnTab =
              [this](const App& app) {
                // The form's own spec is asked first. tabStays_ is keyed by pid and field name,
                // which stay the same when another field is removed and the indexes shift.
                if (const FormElement* spec = focusedSpecLocked(app); spec && spec->keepsFocusOnTab) {
                  return true;
                }
                return app.focused && tabStays_.contains({app.pid, app.fields[*app.focused].name});
              },
      }) {}

// The pointer leads into apps_, so it holds only while lock_ is held and no application is added.
TextApps::App* TextApps::findLocked(std::string_view name) {
  auto it = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; });
  return it == apps_.end() ? nullptr : &*it;
}

TextApps::App* TextApps::findLocked(int32_t pid) {
  auto it = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.pid == pid; });
  return it == apps_.end() ? nullptr : &*it;
}

void TextApps::raiseLocked(int32_t pid) {
  // Erasing first keeps each pid in the list once; a pid not yet listed is simply put at the
  // front.
  std::erase(stacking_, pid);
  stacking_.insert(stacking_.begin(), pid);
}

bool TextApps::launch(const std::string& name, const std::vector<std::string>& fields) {
  RunningApplication running;
  {
    std::lock_guard guard(lock_);
    // Names are the key the public methods look applications up by, so a second launch under the
    // same name is refused.
    if (findLocked(name)) return false;
    App app{.pid = nextPid_++,
            .name = name,
            .bundleID = bundleIDFor(name),
            .fields = {},
            .focused = std::nullopt};
    for (const auto& field : fields) app.fields.push_back(Field{.name = field, .text = {}});
    if (!app.fields.empty()) app.focused = 0;
    // The right side of the assignment is evaluated before operator[] inserts the entry, so the
    // first plain application gets its frame for index 0.
    fieldWindows_[app.pid] = fieldWindowFrame(fieldWindows_.size(), app.fields.size());
    running = RunningApplication{.pid = app.pid, .bundleID = app.bundleID, .name = app.name};
    apps_.push_back(std::move(app));
    // app has been moved into apps_ by now, so the pid comes from running. The length of the text
    // the pid has received so far is where its typed keys start.
    typedKeys_.startAt(running.pid, keyEvents_.text(running.pid).size());
    raiseLocked(running.pid);
  }
  // connect takes lock_ itself, so it is called after the scope above has released it.
  connect();
  workspace_.launch(running);
  // A launched application comes to the front, as it does for the person.
  workspace_.activate(running.pid);
  return true;
}

// Adds the element and everything below it, parents before children, and returns an index into
// tree.nodes. Fields join app.fields in the same order, which makes a form's first field the first
// one met in this walk.
std::size_t TextApps::addNodeLocked(Tree& tree, const FormElement& spec,
                                    std::optional<std::size_t> parent, std::size_t window,
                                    App& app) {
  const std::size_t at = tree.nodes.size();
  // Without accessibility, the node's index gives the id: node 0 gets 1000 while window 0 gets 1,
  // which keeps the two apart for up to 999 windows.
  Node node{.element = accessibility_ ? accessibility_->addElement(app.pid)
                                      : AXElement{app.pid, static_cast<uint64_t>(at + 1000)},
            .spec = spec,
            .children = {},
            .parent = parent,
            .window = window};
  // The tree's shape is kept in Node::children as indexes, so the nested copies in the spec are
  // dropped.
  node.spec.children.clear();
  tree.nodes.push_back(std::move(node));
  if (spec.field) {
    Field field{.name = *spec.field,
                .text = spec.text.value_or(""),
                .secure = spec.subrole == "AXSecureTextField"};
    caretAtEnd(field);
    app.fields.push_back(std::move(field));
  }
  for (const FormElement& child : spec.children) {
    const std::size_t added = addNodeLocked(tree, child, at, window, app);
    // The parent is indexed anew after the recursion. A reference taken before it could dangle, as
    // adding the child may have reallocated tree.nodes.
    tree.nodes[at].children.push_back(added);
  }
  return at;
}

// Builds the whole tree before the application is stored, then publishes it under the same lock.
// Like the other launch, it returns false for a name already in use and otherwise brings the
// application to the front.
bool TextApps::launch(const Form& form) {
  RunningApplication running;
  {
    std::lock_guard guard(lock_);
    if (findLocked(form.name)) return false;
    App app{.pid = nextPid_++,
            .name = form.name,
            .bundleID = form.bundleID.value_or(bundleIDFor(form.name)),
            .fields = {},
            .focused = std::nullopt,
            .version = form.version};
    Tree tree;
    if (accessibility_) accessibility_->addApplication(app.pid);
    for (std::size_t w = 0; w < form.windows.size(); ++w) {
      const Window& window = form.windows[w];
      LiveWindow live{.element = accessibility_ ? accessibility_->addElement(app.pid)
                                                : AXElement{app.pid, w + 1},
                      .title = window.title,
                      .frame = window.frame,
                      .roots = {}};
      for (const FormElement& element : window.elements) {
        // Nodes remember their window by element id, not by index, because raising or closing a
        // window changes the indexes.
        live.roots.push_back(addNodeLocked(tree, element, std::nullopt, live.element.id, app));
      }
      tree.windows.push_back(std::move(live));
    }
    // Fields of all windows share one list, so this focuses the first field of the frontmost
    // window that has one.
    if (!app.fields.empty()) app.focused = 0;
    if (form.dark) darkApps_.insert(app.pid);
    running = RunningApplication{.pid = app.pid,
                                 .bundleID = app.bundleID,
                                 .name = app.name,
                                 .version = app.version};
    typedKeys_.startAt(running.pid, keyEvents_.text(running.pid).size());
    raiseLocked(running.pid);
    // The tree has to be stored before publishAllLocked runs below, which looks it up by pid and
    // publishes nothing when there is none.
    trees_[app.pid] = std::move(tree);
    apps_.push_back(std::move(app));
    if (accessibility_) {
      putSwitchLocked(running.pid, "AXManualAccessibility", form.manualAccessibility, form.refusesSwitches);
      putSwitchLocked(running.pid, "AXEnhancedUserInterface", form.enhancedUserInterface, form.refusesSwitches);
      accessibility_->showPublishedAfter(running.pid, form.publishDelay, form.publishRequests);
      // The handler calls written, which takes lock_ itself, so a write that reaches it must not
      // be made while this class holds the lock.
      accessibility_->setWriteHandler(
          running.pid, [this](const AXElement& element, const std::string& attribute,
                              const AXValue& value) { return written(element, attribute, value); });
      publishAllLocked(apps_.back());
    }
  }
  connect();
  workspace_.launch(running);
  workspace_.activate(running.pid);
  return true;
}

// Makes a running form hide its elements until a switch is set. Returns false for an application
// without a tree or when there is no accessibility to publish to.
bool TextApps::publishOnlyWhenAsked(std::string_view name, Switch manual, Switch enhanced) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app || !trees_.count(app->pid) || !accessibility_) return false;
  // Only nodes that exist now are marked; an element added later keeps the value in its own spec.
  for (Node& node : trees_[app->pid].nodes) node.spec.unpublished = true;
  putSwitchLocked(app->pid, "AXManualAccessibility", manual, false);
  putSwitchLocked(app->pid, "AXEnhancedUserInterface", enhanced, false);
  publishAllLocked(*app);
  return true;
}

// Runs change on each live node that shows the field, then publishes the tree once. change is
// called with lock_ held, so it must not call back into this object. It sees a spec without
// children, and editing the spec's text leaves the text in app.fields as it was.
bool TextApps::changeField(std::string_view name, std::string_view field,
                           const std::function<void(FormElement&)>& change) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app || !trees_.count(app->pid)) return false;
  bool found = false;
  for (Node& node : trees_[app->pid].nodes) {
    if (node.gone || node.spec.field != field) continue;
    change(node.spec);
    found = true;
  }
  if (found) publishAllLocked(*app);
  return found;
}

bool TextApps::activate(std::string_view name) {
  // app locks and returns a copy, so the lock is free again when it is taken below.
  const auto found = app(name);
  if (!found) return false;
  {
    std::lock_guard guard(lock_);
    raiseLocked(found->pid);
  }
  workspace_.activate(found->pid);
  return true;
}

bool TextApps::focus(std::string_view name, std::string_view field) {
  int32_t pid = 0;
  {
    std::lock_guard guard(lock_);
    App* app = findLocked(name);
    if (!app) return false;
    auto at = std::find_if(app->fields.begin(), app->fields.end(),
                           [&](const Field& f) { return f.name == field; });
    if (at == app->fields.end()) return false;
    app->focused = static_cast<std::size_t>(at - app->fields.begin());
    // Focusing puts the caret after the text and gives up any earlier selection, even when the
    // field already had the focus.
    caretAtEnd(*at);
    pid = app->pid;
    // A focused element that is no field is recorded apart from app.focused, so it has to be
    // cleared when a field takes the focus.
    if (auto tree = trees_.find(pid); tree != trees_.end()) tree->second.focusedOther.reset();
    raiseLocked(pid);
    publishStateLocked(*app);
  }
  workspace_.activate(pid);
  return true;
}

// Finds the innermost live node under a point given in screen coordinates. A node's frame is
// relative to its window, not to its parent, and excludes its right and bottom edges: in a window
// at x 100, a node at x 20 with width 50 takes 120 up to but not including 170. A child that
// reaches outside its parent is hit only within the parent, since the parent is tested first.
std::optional<std::size_t> TextApps::deepestLocked(const Tree& tree, std::size_t index,
                                                   AXPoint at) const {
  const Node& node = tree.nodes[index];
  if (node.gone) return std::nullopt;
  const auto window = std::find_if(tree.windows.begin(), tree.windows.end(),
                                   [&](const LiveWindow& w) { return w.element.id == node.window; });
  if (window == tree.windows.end()) return std::nullopt;
  const double x = window->frame.x + node.spec.frame.x;
  const double y = window->frame.y + node.spec.frame.y;
  if (at.x < x || at.y < y || at.x >= x + node.spec.frame.width ||
      at.y >= y + node.spec.frame.height) {
    return std::nullopt;
  }
  for (std::size_t child : node.children) {
    // The first child that contains the point wins, so among overlapping siblings the earlier one
    // is hit.
    if (auto deeper = deepestLocked(tree, child, at)) return deeper;
  }
  return index;
}

// Moves the focus to one node. For a field the focus is its index in app.fields; for another
// element app.focused is cleared and the node's index is kept in focusedOther instead.
void TextApps::focusNodeLocked(App& app, Tree& tree, std::size_t node) {
  const auto& field = tree.nodes[node].spec.field;
  auto at = field ? std::find_if(app.fields.begin(), app.fields.end(),
                                 [&](const Field& f) { return f.name == *field; })
                  : app.fields.end();
  if (at != app.fields.end()) {
    app.focused = static_cast<std::size_t>(at - app.fields.begin());
    tree.focusedOther.reset();
  } else {
    app.focused.reset();
    tree.focusedOther = node;
  }
}

// Finds the topmost form window under the point, focuses the element hit, and brings the window
// and its application forward. Returns false when no window is there.
bool TextApps::press(AXPoint at) {
  int32_t pid = 0;
  {
    std::lock_guard guard(lock_);
    std::vector<int32_t> order = stacking_;
    // workspace_ may have another application in front than stacking_ does, so its answer is put
    // at the head of a local copy.
    if (auto front = workspace_.frontmostApplication()) {
      std::erase(order, front->pid);
      order.insert(order.begin(), front->pid);
    }
    for (int32_t each : order) {
      auto tree = trees_.find(each);
      App* app = findLocked(each);
      // Applications launched with plain fields have no tree, so a press passes through to the
      // forms behind them.
      if (tree == trees_.end() || !app) continue;
      auto& windows = tree->second.windows;
      for (std::size_t w = 0; w < windows.size(); ++w) {
        const Rect& frame = windows[w].frame;
        if (at.x < frame.x || at.y < frame.y || at.x >= frame.maxX() || at.y >= frame.maxY()) {
          continue;
        }
        std::optional<std::size_t> hit;
        for (std::size_t root : windows[w].roots) {
          if ((hit = deepestLocked(tree->second, root, at))) break;
        }
        // A press on an empty part of a window still raises it but leaves the focus where it was.
        if (hit) focusNodeLocked(*app, tree->second, *hit);
        // Brings window w to the front and keeps the others in order: A B C with w = 2 becomes C A
        // B. From here on, frame refers to whatever window now has index w.
        std::rotate(windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(w),
                    windows.begin() + static_cast<std::ptrdiff_t>(w) + 1);
        // A pid other than 0 marks the hit, and the check after the inner loop uses it to stop
        // looking at applications further back.
        pid = each;
        raiseLocked(pid);
        publishStateLocked(*app);
        break;
      }
      if (pid != 0) break;
    }
  }
  if (pid == 0) return false;
  workspace_.activate(pid);
  return true;
}

// Appends the text at the field's end, whatever is selected there, and focuses the field within
// its application. Unlike focus, it neither raises nor activates the application.
bool TextApps::dropText(std::string_view name, std::string_view field, std::string_view text) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app) return false;
  auto at = std::find_if(app->fields.begin(), app->fields.end(),
                         [&](const Field& f) { return f.name == field; });
  if (at == app->fields.end()) return false;
  app->focused = static_cast<std::size_t>(at - app->fields.begin());
  at->text += text;
  caretAtEnd(*at);
  publishStateLocked(*app);
  return true;
}

bool TextApps::moveWindow(std::string_view name, std::size_t window, AXPoint to) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  // The count check has to come before trees_[...], which would otherwise insert an empty tree and
  // turn a plain application into a form. The methods below rely on the same order.
  if (!app || !trees_.count(app->pid) || window >= trees_[app->pid].windows.size()) return false;
  Rect& frame = trees_[app->pid].windows[window].frame;
  frame.x = to.x;
  frame.y = to.y;
  // Node frames are relative to the window, so they stay as they are; their places on the screen
  // all change, hence the full publish.
  publishAllLocked(*app);
  return true;
}

bool TextApps::resizeWindow(std::string_view name, std::size_t window, AXSize to) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app || !trees_.count(app->pid) || window >= trees_[app->pid].windows.size()) return false;
  Rect& frame = trees_[app->pid].windows[window].frame;
  // Only the window changes. Elements keep their frames, and press no longer reaches what lies
  // outside the new size, as it tests the window's frame first.
  frame.width = to.width;
  frame.height = to.height;
  publishAllLocked(*app);
  return true;
}

bool TextApps::raiseWindow(std::string_view name, std::size_t window) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app || !trees_.count(app->pid) || window >= trees_[app->pid].windows.size()) return false;
  auto& windows = trees_[app->pid].windows;
  // Window indexes run front to back, so the raised window is number 0 afterwards and those that
  // were before it move up by one. The application's own place among the others does not change.
  std::rotate(windows.begin(), windows.begin() + static_cast<std::ptrdiff_t>(window),
              windows.begin() + static_cast<std::ptrdiff_t>(window) + 1);
  publishStateLocked(*app);
  return true;
}

// Removes a node and everything below it, together with their fields and any focus on them. A node
// that is already gone is left alone, so its field is not looked for twice.
void TextApps::removeNodeLocked(Tree& tree, std::size_t index, App& app) {
  Node& node = tree.nodes[index];
  if (node.gone) return;
  // The node stays in tree.nodes, only marked, because children, roots and focusedOther hold
  // indexes that erasing would shift.
  node.gone = true;
  if (accessibility_) accessibility_->removeElement(node.element);
  if (node.spec.field) {
    auto at = std::find_if(app.fields.begin(), app.fields.end(),
                           [&](const Field& f) { return f.name == *node.spec.field; });
    if (at != app.fields.end()) {
      const auto removed = static_cast<std::size_t>(at - app.fields.begin());
      app.fields.erase(at);
      // app.focused is an index, so it has to follow the erase: with field 2 focused, removing
      // field 0 makes it 1, and removing field 2 itself leaves no field focused.
      if (app.focused == removed) {
        app.focused.reset();
      } else if (app.focused && *app.focused > removed) {
        --*app.focused;
      }
    }
  }
  if (tree.focusedOther == index) tree.focusedOther.reset();
  for (std::size_t child : tree.nodes[index].children) removeNodeLocked(tree, child, app);
}

bool TextApps::closeWindow(std::string_view name, std::size_t window) {
  std::lock_guard guard(lock_);
  App* app = findLocked(name);
  if (!app || !trees_.count(app->pid) || window >= trees_[app->pid].windows.size()) return false;
  Tree& tree = trees_[app->pid];
  for (std::size_t root : tree.windows[window].roots) removeNodeLocked(tree, root, *app);
  // The window's own element is not one of the nodes, so it is removed separately, before the
  // erase shifts the windows behind it down by one.
  if (accessibility_) accessibility_->removeElement(tree.windows[window].element);
  tree.windows.erase(tree.windows.begin() + static_cast<std::ptrdiff_t>(window));
  publishAllLocked(*app);
  return true;
}

// Finds the live node of an element by a linear search. Window elements are no nodes and give
// none, which addElement uses to tell the two kinds of parent apart.
std::optional<std::size_t> TextApps::nodeOfLocked(const Tree& tree,
                                                  const AXElement& element) const {
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    if (!tree.nodes[i].gone && tree.nodes[i].element == element) return i;
  }
  return std::nullopt;
}

// Follows a path of child positions from a window, where an empty path means the window itself.
// Positions count live elements only: {1, 0} is the first child of the second root, and once the
// first root is removed the same element is at {0, 0}. A position past the end gives none.
std::optional<AXElement> TextApps::element(std::string_view name, std::size_t window,
                                           const std::vector<std::size_t>& path) const {
  std::lock_guard guard(lock_);
  auto app = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; });
  if (app == apps_.end()) return std::nullopt;
  auto tree = trees_.find(app->pid);
  if (tree == trees_.end() || window >= tree->second.windows.size()) return std::nullopt;
  const LiveWindow& live = tree->second.windows[window];
  if (path.empty()) return live.element;
  std::vector<std::size_t> level;
  for (std::size_t root : live.roots) {
    if (!tree->second.nodes[root].gone) level.push_back(root);
  }
  std::optional<std::size_t> at;
  for (std::size_t index : path) {
    if (index >= level.size()) return std::nullopt;
    at = level[index];
    level.clear();
    for (std::size_t child : tree->second.nodes[*at].children) {
      if (!tree->second.nodes[child].gone) level.push_back(child);
    }
  }
  return tree->second.nodes[*at].element;
}

std::optional<AXElement> TextApps::windowElement(std::string_view name, std::size_t window) const {
  return element(name, window, {});
}

std::optional<AXElement> TextApps::fieldElement(std::string_view name,
                                                std::string_view field) const {
  std::lock_guard guard(lock_);
  auto app = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.name == name; });
  if (app == apps_.end()) return std::nullopt;
  auto tree = trees_.find(app->pid);
  if (tree == trees_.end()) return std::nullopt;
  for (const Node& node : tree->second.nodes) {
    if (!node.gone && node.spec.field == field) return node.element;
  }
  return std::nullopt;
}

// Adds an element under a node or, when parent is a window's element, as a new root of that
// window. New fields go to the end of app.fields, so the focused index stays right.
std::optional<AXElement> TextApps::addElement(const AXElement& parent, const FormElement& spec) {
  std::lock_guard guard(lock_);
  App* app = findLocked(parent.pid);
  auto tree = trees_.find(parent.pid);
  if (!app || tree == trees_.end()) return std::nullopt;
  std::size_t added = 0;
  if (auto node = nodeOfLocked(tree->second, parent)) {
    added = addNodeLocked(tree->second, spec, *node, tree->second.nodes[*node].window, *app);
    // Indexed again after addNodeLocked, which may have moved the nodes.
    tree->second.nodes[*node].children.push_back(added);
  } else {
    auto window = std::find_if(tree->second.windows.begin(), tree->second.windows.end(),
                               [&](const LiveWindow& w) { return w.element == parent; });
    if (window == tree->second.windows.end()) return std::nullopt;
    added = addNodeLocked(tree->second, spec, std::nullopt, window->element.id, *app);
    // The iterator is still good here, since addNodeLocked grows the nodes and fields but not the
    // windows.
    window->roots.push_back(added);
  }
  publishAllLocked(*app);
  return tree->second.nodes[added].element;
}

bool TextApps::removeElement(const AXElement& element) {
  std::lock_guard guard(lock_);
  App* app = findLocked(element.pid);
  auto tree = trees_.find(element.pid);
  if (!app || tree == trees_.end()) return false;
  const auto node = nodeOfLocked(tree->second, element);
  if (!node) return false;
  removeNodeLocked(tree->second, *node, *app);
  publishAllLocked(*app);
  return true;
}

// Applies a write that came through accessibility. A refusal carries the error the writer gets;
// the shown answer reports success and says that the result is published here, so a write that was
// ignored is answered like one that worked.
Accessibility::WriteAnswer TextApps::written(const AXElement& element,
                                             const std::string& attribute, const AXValue& value) {
  using Answer = Accessibility::WriteAnswer;
  using Write = FormElement::Write;
  std::lock_guard guard(lock_);
  App* app = findLocked(element.pid);
  auto tree = trees_.find(element.pid);
  if (!app || tree == trees_.end()) return {.refused = AXError::invalidElement};
  // Element id 0 stands for no node, so it gets the default answer before the lookup below could
  // refuse it.
  if (element.id == 0) return {};
  const auto node = nodeOfLocked(tree->second, element);
  if (!node) return {.refused = AXError::invalidElement};
  Node& target = tree->second.nodes[*node];
  const auto& name = target.spec.field;
  auto field = name ? std::find_if(app->fields.begin(), app->fields.end(),
                                   [&](const Field& f) { return f.name == *name; })
                    : app->fields.end();
  // What the field shows is published below, whatever was written.
  const Answer shown{.refused = std::nullopt, .publishesItself = true};
  // Maps a field's configured behaviour to an early answer: refused is an error, ignored is
  // success without a change, and no value means the write goes ahead.
  const auto answer = [&](Write how) -> std::optional<Answer> {
    if (how == Write::refused) return Answer{.refused = AXError::cannotComplete};
    if (how == Write::ignored) return shown;
    return std::nullopt;
  };
  if (attribute == "AXFocused") {
    const auto* flag = std::get_if<bool>(&value);
    if (!flag) return {.refused = AXError::illegalArgument};
    if (*flag) {
      const int request = ++target.focusRequests;
      // With focusFrom 3, the first two requests report success without moving the focus and the
      // third one moves it; with 0 none does. The count is kept per node and covers only writes of
      // true.
      if (target.spec.focusFrom == 0 || request < target.spec.focusFrom) return shown;
      focusNodeLocked(*app, tree->second, *node);
    } else if (tree->second.focusedOther == *node) {
      tree->second.focusedOther.reset();
    } else if (field != app->fields.end() && app->focused &&
               &app->fields[*app->focused] == &*field) {
      app->focused.reset();
    }
  } else if (attribute == "AXSelectedTextRange") {
    const auto* range = std::get_if<AXRange>(&value);
    if (!range || field == app->fields.end()) return {.refused = AXError::illegalArgument};
    // The range is counted in UTF-16 units and may end right at the text's end: for 5 units,
    // location 5 with length 0 is a valid caret, while length 1 is refused. This is checked before
    // the configured behaviour, so a bad range is an error even where writes are ignored.
    if (range->location < 0 || range->length < 0 ||
        range->location + range->length > unitsOf(field->text)) {
      return {.refused = AXError::illegalArgument};
    }
    if (auto early = answer(target.spec.selectionWrites)) return *early;
    field->selectionLocation = range->location;
    field->selectionLength = range->length;
  } else if (attribute == "AXValue") {
    const auto* text = std::get_if<std::string>(&value);
    if (!text || field == app->fields.end()) return {.refused = AXError::illegalArgument};
    if (auto early = answer(target.spec.valueWrites)) return *early;
    // The whole text is replaced, so the old selection could lie outside it; the caret goes to the
    // new end.
    field->text = *text;
    caretAtEnd(*field);
  } else {
    // Other attributes change nothing here, but the current state is published again before the
    // default answer.
    publishStateLocked(*app);
    return {};
  }
  publishStateLocked(*app);
  return shown;
}

// Gives the form element behind the focused field, or null when no field is focused or the
// application has no tree. The pointer leads into tree.nodes, so it is good only under the lock
// and until a node is added.
const FormElement* TextApps::focusedSpecLocked(const App& app) const {
  if (!app.focused) return nullptr;
  auto tree = trees_.find(app.pid);
  if (tree == trees_.end()) return nullptr;
  const std::string& name = app.fields[*app.focused].name;
  for (const Node& node : tree->second.nodes) {
    if (!node.gone && node.spec.field == name) return &node.spec;
  }
  return nullptr;
}

// Passes pasted text through the filter of the field focused in the front application. Without a
// front application or a focused form field the text comes back unchanged.
std::string TextApps::filteredPaste(std::string text) {
  const auto front = workspace_.frontmostApplication();
  if (!front) return text;
  std::lock_guard guard(lock_);
  App* app = findLocked(front->pid);
  const FormElement* spec = app ? focusedSpecLocked(*app) : nullptr;
  if (!spec) return text;
  return pasteFiltered(spec->pasteFilter, std::move(text));
}

void TextApps::putSwitchLocked(int32_t pid, const char* name, Switch value, bool refuses) {
  publisher_.putSwitch(pid, name, value, refuses);
}

void TextApps::publishAllLocked(const App& app) {
  // Plain applications have no tree, so callers may pass them here and nothing is published.
  if (auto tree = trees_.find(app.pid); tree != trees_.end()) publisher_.publishAll(app, tree->second);
}

void TextApps::publishStateLocked(const App& app) {
  if (auto tree = trees_.find(app.pid); tree != trees_.end()) publisher_.publishState(app, tree->second);
}

// Returns a copy taken under the lock, so later changes do not show in it.
std::optional<TextApps::App> TextApps::app(std::string_view name) const {
  std::lock_guard guard(lock_);
  for (const App& each : apps_) {
    if (each.name == name) return each;
  }
  return std::nullopt;
}

// An empty field gives an empty string; none means that the application or the field does not
// exist.
std::optional<std::string> TextApps::text(std::string_view name, std::string_view field) const {
  std::lock_guard guard(lock_);
  for (const App& each : apps_) {
    if (each.name != name) continue;
    for (const Field& f : each.fields) {
      if (f.name == field) return f.text;
    }
  }
  return std::nullopt;
}

std::vector<TextApps::App> TextApps::apps() const {
  std::lock_guard guard(lock_);
  return apps_;
}

std::vector<TextApps::Shown> TextApps::shownWindows() const {
  std::lock_guard guard(lock_);
  return windowsLocked(false);
}

std::vector<TextApps::Shown> TextApps::drawnWindows() const {
  std::lock_guard guard(lock_);
  return windowsLocked(true);
}

// Lists windows from back to front, so that drawing them in order leaves the front one on top.
// With stacking 3, 1 and application 1 in front, the order becomes 1, 3 and the windows of 3 come
// out first. Plain applications take part only when withFieldWindows is set.
std::vector<TextApps::Shown> TextApps::windowsLocked(bool withFieldWindows) const {
  std::vector<int32_t> order = stacking_;
  const auto front = workspace_.frontmostApplication();
  if (front) {
    std::erase(order, front->pid);
    order.insert(order.begin(), front->pid);
  }
  std::vector<Shown> shown;
  for (auto pid = order.rbegin(); pid != order.rend(); ++pid) {
    auto app = std::find_if(apps_.begin(), apps_.end(), [&](const App& a) { return a.pid == *pid; });
    if (app == apps_.end()) continue;
    const bool inFront = front && front->pid == app->pid;
    auto tree = trees_.find(*pid);
    if (tree == trees_.end()) {
      auto plain = fieldWindows_.find(*pid);
      if (!withFieldWindows || plain == fieldWindows_.end()) continue;
      shown.push_back(fieldWindow(*app, plain->second));
      shown.back().front = inFront;
      continue;
    }
    for (auto window = tree->second.windows.rbegin(); window != tree->second.windows.rend();
         ++window) {
      Shown one{.app = app->name,
                 .pid = app->pid,
                 .dark = darkApps_.contains(app->pid),
                 .title = window->title,
                 .front = inFront && window + 1 == tree->second.windows.rend(),
                 .frame = window->frame,
                 .boxes = {}};
      for (const Node& node : tree->second.nodes) {
        // Nodes are stored parents first, so a parent's box comes before those of its children.
        if (node.gone || node.window != window->element.id) continue;
        const Rect frame{window->frame.x + node.spec.frame.x, window->frame.y + node.spec.frame.y,
                         node.spec.frame.width, node.spec.frame.height};
        if (node.spec.field) {
          auto field = std::find_if(app->fields.begin(), app->fields.end(),
                                    [&](const Field& f) { return f.name == *node.spec.field; });
          if (field == app->fields.end()) continue;
          // The addresses are compared because field is an iterator while app.focused is an index
          // into the same vector.
          const bool focused = app->focused && &app->fields[*app->focused] == &*field;
          one.boxes.push_back({frame, field->text, true, field->secure, focused, node.spec.textSize, field->name});
        } else if (node.spec.role == "AXStaticText" && node.spec.text) {
          one.boxes.push_back({frame, *node.spec.text, false, false, false, node.spec.textSize});
        } else if (node.spec.drawnText) {
          one.boxes.push_back({frame, *node.spec.drawnText, false, false, false, node.spec.textSize});
        }
      }
      shown.push_back(std::move(one));
    }
  }
  return shown;
}

// Hooks this object up to the key events on the first launch; later launches return early. The
// flag is set under the lock, so two launches at once cannot both go on to set the callbacks. Both
// callbacks capture this, and the first also a reference to the general pasteboard, so these have
// to outlive their use by keyEvents_.
void TextApps::connect() {
  {
    std::lock_guard guard(lock_);
    if (connected_) return;
    connected_ = true;
  }
  Pasteboard& general = pasteboards_.general();
  keyEvents_.setPasteSource([this, &general]() -> std::optional<std::string> {
    const auto bytes = general.data(0, "public.utf8-plain-text");
    // Without plain text on the pasteboard there is no paste at all, which differs from pasting an
    // empty string.
    if (!bytes || !*bytes) return std::nullopt;
    return filteredPaste(std::string((*bytes)->begin(), (*bytes)->end()));
  });
  keyEvents_.setOnDelivered([this] { delivered(); });
}

// Passes what each application has received to its fields. The pids are copied first so that
// keyEvents_ is read without lock_ held, and the lock is then taken anew for each application.
void TextApps::delivered() {
  std::vector<int32_t> pids;
  {
    std::lock_guard guard(lock_);
    for (const App& app : apps_) pids.push_back(app.pid);
  }
  for (int32_t pid : pids) {
    const std::string received = keyEvents_.text(pid);
    const std::vector<std::size_t> tabKeys = keyEvents_.tabKeys(pid);
    const auto moves = keyEvents_.moves(pid);
    std::lock_guard guard(lock_);
    // Looked up again by pid, because a launch in between may have grown apps_ and moved its
    // elements.
    App* app = findLocked(pid);
    // take gets the whole text received so far along with the tab keys and moves, and the form is
    // published only when it returns true.
    if (typedKeys_.take(*app, received, tabKeys, moves)) publishStateLocked(*app);
  }
}

}  // namespace tavilune::platform::sim
