/*
 * Keeps the laid-out tree between updates, animates what differs and passes mouse and key input to
 * controls. update() lays out the new root, compares it by identity with the tree held, and
 * records changes and ghosts, each with a start time and a curve. frameAt() plays these over a
 * copy of target_ for a given time. Input goes through setInput(), which runs update() again with
 * the stored root and environment, so pointers into target_ must not be used after it. Hit tests,
 * focus and actions work on target_, the end state, not on the frame in motion.
 */
#include "ui/host.h"

#include <functional>
#include <set>

#include "ui/laid_out_index.h"
#include "ui/timeline_clock.h"

namespace tavilune::ui {

namespace {

// Where several nodes name the same owner, the last one in tree order supplies the value.
void watchedValues(const LaidOut& n, std::map<std::string, std::string>& out) {
  if (n.animation) out[n.animation->owner] = n.animation->value;
  for (const auto& c : n.children) watchedValues(c, out);
}

// Gives a colour only for a shape without a stroke colour whose paint is a plain colour, as two
// such colours can be mixed. A shape with no fill counts as the inherited foreground, so a change
// of foreground animates too.
std::optional<RGBA> solidFill(const LaidOut& n) {
  const auto* s = std::get_if<node::ShapeView>(&n.node->kind);
  if (!s || s->strokeColor) return std::nullopt;
  if (!s->fill) return n.env.foreground;
  if (const auto* c = std::get_if<RGBA>(&*s->fill)) return *c;
  return std::nullopt;
}

std::optional<double> opacityValue(const LaidOut& n) {
  const auto* o = std::get_if<node::Opacity>(&n.node->kind);
  return o ? std::optional<double>(o->value) : std::nullopt;
}

std::optional<Vector> offsetValue(const LaidOut& n) {
  const auto* o = std::get_if<node::Offset>(&n.node->kind);
  return o ? std::optional<Vector>(Vector{o->x, o->y}) : std::nullopt;
}

std::optional<Vector> scaleValue(const LaidOut& n) {
  const auto* s = std::get_if<node::ScaleEffect>(&n.node->kind);
  return s ? std::optional<Vector>(Vector{s->x, s->y}) : std::nullopt;
}

std::optional<double> animatableValue(const LaidOut& n) {
  const auto* a = std::get_if<node::AnimatableOpacity>(&n.node->kind);
  return a ? std::optional<double>(a->value) : std::nullopt;
}

// A t outside 0 to 1 carries on past the ends: from 0 to 10, 1.2 gives 12.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

const std::string* tagOf(const LaidOut& n) {
  const auto* m = std::get_if<node::MatchedGeometry>(&n.node->kind);
  return m ? &m->tag : nullptr;
}

// Each tag where it stands: its identity and frame.
void tags(const LaidOut& n, std::map<std::string, std::pair<std::string, Rect>>& out) {
  // A tag used twice keeps the place of its last node in tree order.
  if (const auto* tag = tagOf(n)) out[*tag] = {n.identity, n.frame};
  for (const auto& c : n.children) tags(c, out);
}



Rect lerp(const Rect& a, const Rect& b, double t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
}

// Replaces a shape's fill or an opacity's value in a copy of the node.
void setFill(LaidOut& n, const RGBA& color) {
  // Node data is const and may be shared with other trees, so the node is given new data rather
  // than edited. The get throws if the node is not a shape.
  auto s = std::get<node::ShapeView>(n.node->kind);
  s.fill = Paint{color};
  n.node = std::make_shared<const NodeData>(NodeData{s, n.node->children});
}

void setOpacity(LaidOut& n, double value) {
  n.node = std::make_shared<const NodeData>(NodeData{node::Opacity{value}, n.node->children});
}

void setOffset(LaidOut& n, Vector value) {
  n.node = std::make_shared<const NodeData>(NodeData{node::Offset{value.dx, value.dy}, n.node->children});
}

void setScale(LaidOut& n, Vector value) {
  n.node = std::make_shared<const NodeData>(NodeData{node::ScaleEffect{value.dx, value.dy}, n.node->children});
}

void setAnimatable(LaidOut& n, double value) {
  // Copied whole, so that the kind's other members survive and only the value changes.
  auto a = std::get<node::AnimatableOpacity>(n.node->kind);
  a.value = value;
  n.node = std::make_shared<const NodeData>(NodeData{std::move(a), n.node->children});
}

LaidOut* findMutable(LaidOut& n, const std::string& identity) {
  if (n.identity == identity) return &n;
  for (auto& c : n.children)
    if (LaidOut* f = findMutable(c, identity)) return f;
  return nullptr;
}

// Visits a node before its children, so a visitor may move or change the children before their own
// turn.
void apply(LaidOut& n, const std::function<void(LaidOut&)>& visit) {
  visit(n);
  for (auto& c : n.children) apply(c, visit);
}

}  // namespace

Host::Host(const platform::Clock& clock, const TextMeasurer& measurer, Size size)
    : clock_(clock), measurer_(measurer), size_(size) {}

void Host::matchFrames(const LaidOut& n, const Rect& from, const Rect& to, double start, const Curve& curve) {
  // Only descendants with exactly the same frame as the matched node move with it; the walk stops
  // at the first that differs, along with all below it.
  if (n.frame != to) return;
  Change change{start, curve};
  change.frame = std::make_pair(from, to);
  changes_[n.identity] = change;
  for (const auto& c : n.children) matchFrames(c, from, to, start, curve);
}

void Host::attachHosted(LaidOut& n, std::map<std::string, std::shared_ptr<void>>& keep) {
  if (const auto* h = std::get_if<node::Hosted>(&n.node->kind)) {
    // The view's type is part of the key, so another type of view at the same identity gets an
    // instance of its own instead of one made for something else.
    const std::string key = n.identity + "|" + h->view->type().name();
    auto it = hosted_.find(key);
    std::shared_ptr<void> instance;
    if (it != hosted_.end()) {
      instance = it->second;
    } else {
      instance = h->view->make();
      ++made_;
    }
    // Runs for kept and new instances alike, so both see the current environment.
    h->view->update(instance.get(), n.env);
    n.hosted = instance;
    keep[key] = instance;
  }
  for (auto& c : n.children) attachHosted(c, keep);
}

void Host::update(const Node& root, const Environment& env, std::optional<Curve> transaction) {
  // setInput() passes root_ and env_ themselves, so either assignment may be to itself.
  root_ = root;
  env_ = env;
  Environment withInput = env;
  // Input and clock go into a copy; env_ stays as the caller gave it, ready for the next run.
  withInput.set<InputKey>(input_);
  withInput.set<TimelineClockKey>(&timeline_);
  const double now = clock_.uptimeSeconds();
  // With nothing moving or fading, the tree shown is the target itself.
  const bool isStill = still();
  // Taken before changes_ and ghosts_ are altered below, because frameAt() reads both. New motion
  // starts from what is on screen now.
  const LaidOut shownCopy = isStill ? LaidOut{} : frameAt(now);
  const LaidOut& shown = isStill ? target_ : shownCopy;
  LaidOut next = layout(root, withInput, size_, measurer_, &cache_);
  std::map<std::string, std::shared_ptr<void>> keep;
  attachHosted(next, keep);
  // Instances not met in this pass are left behind with the old map.
  hosted_ = std::move(keep);

  std::map<std::string, std::string> nextWatched;
  watchedValues(next, nextWatched);
  // A node's own transaction comes first, then its animation if the owner's watched value differs
  // between the two trees, then the caller's transaction. An owner missing from either tree does
  // not count as changed.
  auto curveAt = [&](const LaidOut& n) -> std::optional<Curve> {
    if (n.transaction) return *n.transaction;
    if (n.animation) {
      const auto before = watched_.find(n.animation->owner);
      const auto after = nextWatched.find(n.animation->owner);
      if (before != watched_.end() && after != nextWatched.end() && before->second != after->second)
        return n.animation->curve;
    }
    return transaction;
  };

  // Drop what has finished.
  for (auto it = changes_.begin(); it != changes_.end();)
    it = it->second.curve.finished(now - it->second.start) ? changes_.erase(it) : std::next(it);
  std::erase_if(ghosts_, [now](const Ghost& g) { return g.curve.finished(now - g.start); });

  if (hasTarget_) {
    std::map<std::string, std::pair<std::string, Rect>> shownTags, nextTags;
    tags(shown, shownTags);
    tags(next, nextTags);
    std::set<std::string> matched;  // identities that move from a tag's last place
    // The indexes refer to nodes inside target_ and next, so neither tree may be moved before this
    // block ends.
    const LaidOutIndex oldIndex(target_), nextIndex(next);
    std::optional<LaidOutIndex> shownOwn;
    if (!isStill) shownOwn.emplace(shown);
    const LaidOutIndex& shownIndex = isStill ? oldIndex : *shownOwn;
    for (const auto& entry : nextIndex.entries()) {
      const std::string_view id = entry.identity;
      const LaidOut* n = entry.node;
      const auto curve = curveAt(*n);
      if (const auto* tag = tagOf(*n)) {
        // The tag stood at another identity before, so this node starts from that place as shown,
        // even in mid-flight.
        const auto before = shownTags.find(*tag);
        if (curve && before != shownTags.end() && before->second.first != id) {
          matchFrames(*n, before->second.second, n->frame, now, *curve);
          std::function<void(const LaidOut&)> mark = [&](const LaidOut& d) {
            matched.insert(d.identity);
            for (const auto& c : d.children) mark(c);
          };
          mark(*n);
        }
      }
      // Comparing these again could overwrite the motion just recorded for them.
      if (matched.count(n->identity)) continue;
      const LaidOut* was = shownIndex.find(id);
      // The shown tree also holds ghosts, so an identity found there but not in the old target was
      // already removed and counts as inserted.
      if (!was || !oldIndex.contains(id)) {
        // Inserted: fades in when its parent was already there.
        const auto parent = nextIndex.parentOf(id);
        // Within an inserted subtree only the top node fades, since the parents of the rest are
        // new as well.
        if (curve && n->transitionOpacity && (parent.empty() || oldIndex.contains(parent)))
        {
          Change fadeIn{now, *curve};
          fadeIn.presence = std::make_pair(0.0, 1.0);
          changes_[n->identity] = fadeIn;
        }
        continue;
      }
      if (!curve) {
        // Without a curve the node jumps to its new state, so a motion still running for it must
        // go.
        changes_.erase(n->identity);
        continue;
      }
      // Each pair runs from the shown value to the new target. An offset at 4 on its way from 0 to
      // 10, now sent to 20, goes on from 4.
      Change change{now, *curve};
      const LaidOut& before = *was;
      if (before.frame != n->frame) change.frame = std::make_pair(before.frame, n->frame);
      const auto fa = solidFill(before), fb = solidFill(*n);
      if (fa && fb && *fa != *fb) change.fill = std::make_pair(*fa, *fb);
      const auto oa = opacityValue(before), ob = opacityValue(*n);
      if (oa && ob && *oa != *ob) change.opacity = std::make_pair(*oa, *ob);
      const auto da = offsetValue(before), db = offsetValue(*n);
      if (da && db && *da != *db) change.offset = std::make_pair(*da, *db);
      const auto sa = scaleValue(before), sb = scaleValue(*n);
      if (sa && sb && *sa != *sb) change.scale = std::make_pair(*sa, *sb);
      const auto va = animatableValue(before), vb = animatableValue(*n);
      if (va && vb && *va != *vb) change.animatable = std::make_pair(*va, *vb);
      // A node caught halfway through fading in continues from its present opacity instead of
      // starting at 0.
      if (before.presentedOpacity < 1) change.presence = std::make_pair(before.presentedOpacity, 1.0);
      if (change.frame || change.fill || change.opacity || change.offset || change.scale || change.animatable ||
          change.presence)
        changes_[n->identity] = change;
    }
    // Removed: the topmost removed node stays drawn while it fades out.
    for (const auto& entry : oldIndex.entries()) {
      const std::string_view id = entry.identity;
      const LaidOut* n = entry.node;
      if (nextIndex.contains(id)) continue;
      // A tag shown elsewhere now has moved there; it does not also fade out here.
      bool moved = false;
      // Looks at the node and each of its ancestors, so content inside a moved tag is covered too.
      for (std::string_view at = id; !at.empty() && !moved; at = oldIndex.parentOf(at)) {
        const auto* tag = tagOf(*oldIndex.find(at));
        moved = tag && nextTags.count(*tag);
      }
      if (moved) continue;
      const auto parent = oldIndex.parentOf(id);
      // If the parent is gone as well, the ghost belongs to an ancestor higher up; a removed root
      // has no place to stay and leaves none.
      if (parent.empty() || !nextIndex.contains(parent)) continue;
      const auto curve = curveAt(*n);
      if (!curve || !n->transitionOpacity) continue;
      const LaidOut* p = oldIndex.find(parent);
      size_t at = 0;
      while (at < p->children.size() && p->children[at].identity != id) ++at;
      // The shown copy keeps the frames and opacity the node had on screen, so the fade begins
      // without a jump.
      const LaidOut* s = shownIndex.find(id);
      ghosts_.push_back(Ghost{std::string(parent), at, s ? *s : *n, now, *curve});
    }
  }
  // Replaced only now, since curveAt() compares the old watched values with the new ones.
  watched_ = std::move(nextWatched);
  target_ = std::move(next);
  hasTarget_ = true;
}

LaidOut Host::frameAt(double seconds) const {
  LaidOut out = target_;
  if (!hasTarget_ || still()) return out;
  apply(out, [&](LaidOut& n) {
    const auto it = changes_.find(n.identity);
    if (it == changes_.end()) return;
    const Change& c = it->second;
    const double t = c.curve.progress(seconds - c.start);
    if (c.frame) {
      const Rect r = lerp(c.frame->first, c.frame->second, t);
      // Measured from the frame before it is replaced, so this is the distance the descendants
      // must shift.
      const double dx = r.x - n.frame.x, dy = r.y - n.frame.y;
      n.frame = r;
      // Descendants without a motion of their own ride along.
      for (auto& child : n.children)
        apply(child, [&](LaidOut& d) {
          if (!changes_.count(d.identity) || !changes_.at(d.identity).frame) d.frame = d.frame.offset(dx, dy);
        });
    }
    if (c.fill) setFill(n, mix(c.fill->first, c.fill->second, t));
    if (c.opacity) setOpacity(n, lerp(c.opacity->first, c.opacity->second, t));
    if (c.offset)
      setOffset(n, {lerp(c.offset->first.dx, c.offset->second.dx, t), lerp(c.offset->first.dy, c.offset->second.dy, t)});
    if (c.scale)
      setScale(n, {lerp(c.scale->first.dx, c.scale->second.dx, t), lerp(c.scale->first.dy, c.scale->second.dy, t)});
    if (c.animatable) setAnimatable(n, lerp(c.animatable->first, c.animatable->second, t));
    // Clamped, as a progress outside 0 to 1 would otherwise give an opacity out of range.
    if (c.presence) n.presentedOpacity = std::clamp(lerp(c.presence->first, c.presence->second, t), 0.0, 1.0);
  });
  for (const auto& g : ghosts_) {
    const double elapsed = seconds - g.start;
    if (elapsed < 0 || g.curve.finished(elapsed)) continue;
    LaidOut* parent = findMutable(out, g.parent);
    if (!parent) continue;
    LaidOut ghost = g.tree;
    // Multiplied, so a ghost taken at 0.6 stands at 0.3 when progress is 0.5.
    ghost.presentedOpacity *= std::clamp(1 - g.curve.progress(elapsed), 0.0, 1.0);
    // The parent may have fewer children than when the node was removed: index 3 among one child
    // becomes 1, the end.
    const size_t at = std::min(g.index, parent->children.size());
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(ghost));
  }
  return out;
}

bool Host::animating(double seconds) const {
  for (const auto& [id, c] : changes_)
    if (!c.curve.finished(seconds - c.start)) return true;
  for (const auto& g : ghosts_)
    if (!g.curve.finished(seconds - g.start)) return true;
  return false;
}

void Host::setInput(InputState input) {
  // Unchanged input must not cost a new layout.
  if (input == input_) return;
  input_ = std::move(input);
  // The pressed look and the focus show at once.
  if (hasTarget_) update(root_, env_);
}

const node::Control* Host::controlAt(const std::string& identity, const LaidOut** where) const {
  if (identity.empty()) return nullptr;
  const LaidOut* n = find(target_, identity);
  if (where) *where = n;
  return n ? std::get_if<node::Control>(&n->node->kind) : nullptr;
}

void Host::mouseDown(Point point) {
  const LaidOut* hit = hasTarget_ ? hitTest(target_, point) : nullptr;
  InputState next = input_;
  // A disabled hit, or none, clears the pressed identity, so the release that follows does
  // nothing.
  next.pressed = hit && hit->env.isEnabled ? hit->identity : "";
  setInput(std::move(next));
}

bool Host::mouseUp(Point point) {
  const std::string held = input_.pressed;
  if (held.empty()) return false;
  const LaidOut* hit = hitTest(target_, point);
  InputState next = input_;
  next.pressed.clear();
  // Acts only when released over the identity that was pressed; elsewhere the press is just
  // cleared.
  return actOn(hit && hit->identity == held ? hit : nullptr, std::move(next));
}

bool Host::click(Point point) { return actOn(hasTarget_ ? hitTest(target_, point) : nullptr, input_); }

bool Host::actOn(const LaidOut* hit, InputState next) {
  const node::Control* control =
      hit && hit->env.isEnabled ? std::get_if<node::Control>(&hit->node->kind) : nullptr;
  // Taken before the new input lays the tree out again.
  const auto action = control ? control->action : nullptr;
  // Only a control with a delete action takes the focus on a click. The identity is read here
  // because the hit may be gone after setInput().
  if (control && control->deleteAction) next.focused = hit->identity;
  setInput(std::move(next));
  if (!action) return false;
  action();
  return true;
}

bool Host::keyDown(Key key) {
  if (!hasTarget_) return false;
  // Return goes to the tree's default control, whatever has the focus.
  if (key == Key::Return) {
    const LaidOut* found = defaultControl(target_);
    const auto* control = found ? std::get_if<node::Control>(&found->node->kind) : nullptr;
    if (!control || !control->action) return false;
    control->action();
    return true;
  }
  if (key == Key::Space || key == Key::Delete) {
    const LaidOut* where = nullptr;
    const node::Control* control = controlAt(input_.focused, &where);
    // The action is copied, so it stays whole even if running it replaces the tree it came from.
    const auto act = !control || !where->env.isEnabled ? nullptr
                     : key == Key::Space                 ? control->action
                                                         : control->deleteAction;
    if (!act) return false;
    act();
    return true;
  }
  const auto loop = focusOrder(target_);
  if (loop.empty()) return false;
  // Stays -1 when nothing in the loop has the focus, which makes Tab start at the first control
  // and a step back start at the last.
  std::ptrdiff_t at = -1;
  for (std::size_t i = 0; i < loop.size(); ++i)
    if (loop[i]->identity == input_.focused) at = static_cast<std::ptrdiff_t>(i);
  const auto n = static_cast<std::ptrdiff_t>(loop.size());
  // With three controls, Tab from 2 gives 3 % 3 = 0, and a step back from 0 gives 2.
  const std::ptrdiff_t next = key == Key::Tab ? (at + 1) % n : (at <= 0 ? n - 1 : at - 1);
  InputState state = input_;
  state.focused = loop[static_cast<std::size_t>(next)]->identity;
  setInput(std::move(state));
  return true;
}

// The identity is not checked against the tree; an empty one clears the focus.
void Host::setFocused(std::string identity) {
  InputState state = input_;
  state.focused = std::move(identity);
  setInput(std::move(state));
}

std::optional<Path> Host::focusRing() const {
  if (input_.focused.empty()) return std::nullopt;
  Point shift;
  // The shift found on the way is added to the laid-out frame, so the ring follows where the
  // control is drawn in target_.
  const LaidOut* where = findDrawn(target_, input_.focused, shift);
  const auto* control = where ? std::get_if<node::Control>(&where->node->kind) : nullptr;
  if (!control) return std::nullopt;
  return control->focusShape.path(where->frame.offset(shift.x, shift.y));
}

}  // namespace tavilune::ui
