/*
 * Turns a tree of nodes into frames in three steps. Resolving builds the working tree with its
 * identities, environments and animation scopes; measuring answers which size a node takes for a
 * proposal; placing walks down with final rectangles and fills the laid-out tree. Parents propose
 * and children answer, so one node may be asked many times, and the answers are kept on it.
 * Placing moves data out of the working nodes and therefore comes once, at the end. The functions
 * after the engine run these steps or search the finished tree.
 */
#include "ui/layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>

#include "base/overloaded.h"
#include "ui/control.h"
#include "ui/text_within_lines.h"

namespace tavilune::ui {

namespace {

enum class Axis { None, Horizontal, Vertical };

// A node as one layout pass works on it. It lives in the engine's store, so the plain pointers
// between nodes hold as long as the engine does.
struct RNode {
  std::shared_ptr<const NodeData> node;
  Environment env;
  std::string identity;
  std::vector<RNode*> children;  // kept by the engine
  Axis stackAxis = Axis::None;  // the axis of the stack this node stands in
  std::shared_ptr<const AnimationScope> animation;
  // The outer optional tells whether a Transaction node stands above, the inner one is the curve
  // it gave, which may be none.
  std::optional<std::optional<Curve>> transaction;
  bool transitionOpacity = true;
  // Measurements kept for this layout pass: most nodes are asked one to
  // three sizes, kept in place; more spill over.
  std::array<std::pair<Proposal, Size>, 3> sizes;
  size_t sizeCount = 0;
  std::vector<std::pair<Proposal, Size>> moreSizes;
  std::optional<double> natural;
  std::optional<double> lineHeight;
};

// What resolving hands down from a node to its subtree besides the environment.
struct Scope {
  std::shared_ptr<const AnimationScope> animation;
  std::optional<std::optional<Curve>> transaction;
  bool transitionOpacity = true;
};

// A child's identity: its parent's and one step, in one allocation with room
// for the steps a view or an environment edit adds.
std::string childIdentity(std::string_view parent, std::string_view separator, std::string_view step) {
  std::string out;
  out.reserve(parent.size() + separator.size() + step.size() + 8);
  out.append(parent).append(separator).append(step);
  return out;
}

std::string childIdentity(std::string_view parent, size_t index) {
  // Room enough for the 20 digits of the largest 64-bit index.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  return childIdentity(parent, "/", std::string_view(digits, static_cast<size_t>(end - digits)));
}

class Engine {
 public:
  // The measurer is held by reference and must outlive the engine. The cache may be null, and then
  // bodies are built anew.
  Engine(const TextMeasurer& measurer, BodyCache* cache) : measurer_(measurer), cache_(cache) {}

  RNode* resolve(const Node& n, Environment env, std::string identity, const Scope& scope, Axis axis);
  Size measure(RNode& r, Proposal p);
  void place(RNode& r, const Rect& rect, const std::map<std::string, Point>& spaces, LaidOut& out);

 private:
  void resolveChildren(RNode& r, const NodeChildren& children, const Scope& scope, Axis axis);
  Size measureUncached(RNode& r, Proposal p);
  Size stackMeasure(RNode& r, Proposal p, Axis axis, double spacing,
                    std::vector<Size>* sizesOut);
  double natural(RNode& r);
  double lineHeight(RNode& r);

  // Every node of the pass, in blocks that grow: a node is not allocated
  // alone, and stays where it is while more are added. (A deque's blocks
  // hold one node of this size.)
  class Store {
   public:
    RNode& add() {
      if (used_ == capacity_) {
        // Blocks hold 16, 32, 64, 128 and then 256 nodes. A full block is left as it is and a new
        // one begun, which is why references to earlier nodes survive.
        capacity_ = blocks_.empty() ? 16 : std::min<size_t>(capacity_ * 2, 256);
        blocks_.push_back(std::make_unique<RNode[]>(capacity_));
        used_ = 0;
      }
      return blocks_.back()[used_++];
    }

   private:
    std::vector<std::unique_ptr<RNode[]>> blocks_;
    size_t capacity_ = 0;
    size_t used_ = 0;
  };

  const TextMeasurer& measurer_;
  BodyCache* cache_;
  Store nodes_;
};

bool isSpacer(const RNode& r) { return std::holds_alternative<node::Spacer>(r.node->kind); }

// Only a LayoutPriority node that is itself the stack's child counts; one buried in another
// wrapper reads as 0.
double priorityOf(const RNode& r) {
  const auto* p = std::get_if<node::LayoutPriority>(&r.node->kind);
  return p ? p->value : 0;
}

// The result is negative when the content is larger than its room: centring 60 in 40 gives -10, so
// it hangs out equally on both sides.
double alignOffset(HAlign a, double room, double size) {
  switch (a) {
    case HAlign::Leading:
      return 0;
    case HAlign::Center:
      return (room - size) / 2;
    case HAlign::Trailing:
      return room - size;
  }
  return 0;
}

double alignOffset(VAlign a, double room, double size) {
  switch (a) {
    case VAlign::Top:
      return 0;
    case VAlign::Center:
      return (room - size) / 2;
    case VAlign::Bottom:
      return room - size;
  }
  return 0;
}

Rect aligned(const Rect& room, Size size, Alignment a) {
  return {room.x + alignOffset(a.horizontal, room.width, size.width),
          room.y + alignOffset(a.vertical, room.height, size.height), size.width, size.height};
}

double orTen(std::optional<double> v) { return v.value_or(10); }

// No proposal and an infinite one both pass unchanged, as they set no limit to take from. A finite
// one stops at zero: 5 less 8 gives 0.
std::optional<double> shrink(std::optional<double> v, double by) {
  if (!v || std::isinf(*v)) return v;
  return std::max(0.0, *v - by);
}

// Without a minimum the child's size is the lower bound, and without a maximum the frame does not
// grow past the child or its minimum. With a maximum of 100, a child of 40 and 300 proposed, the
// bounds are 40 and 100 and the result is 100. If the bounds cross, the lower one wins, which also
// keeps std::clamp within its precondition.
double flexDimension(std::optional<double> proposed, std::optional<double> lo,
                     std::optional<double> ideal, std::optional<double> hi, double child) {
  double low = lo.value_or(hi ? std::min(*hi, child) : child);
  double high = hi.value_or(std::max(low, child));
  if (high < low) high = low;
  const double target = proposed.value_or(ideal.value_or(child));
  return std::clamp(target, low, high);
}

std::optional<double> clampProposal(std::optional<double> p, std::optional<double> lo,
                                    std::optional<double> hi) {
  // An absent proposal stays absent, so the child can still answer with its ideal size. The
  // minimum is applied last and wins over a smaller maximum.
  if (!p) return p;
  double v = *p;
  if (hi) v = std::min(v, *hi);
  if (lo) v = std::max(v, *lo);
  return v;
}

void Engine::resolveChildren(RNode& r, const NodeChildren& children, const Scope& scope, Axis axis) {
  for (size_t i = 0; i < children.size(); ++i) {
    const Node& child = children[i];
    // An absent child is skipped but still uses up its index, so the siblings after it keep their
    // identities when it comes and goes.
    if (!child) continue;
    // A ForEach inside a stack gives the stack its keyed children.
    if (const auto* each = std::get_if<node::ForEach>(&child.data().kind); each && axis != Axis::None) {
      // Identities come from the keys and not the positions, so a child keeps its own when the
      // list is reordered. There must be a key for each child.
      for (size_t k = 0; k < child.data().children.size(); ++k)
        r.children.push_back(resolve(child.data().children[k], r.env,
                                     childIdentity(r.identity, "/k:", each->keys[k]), scope, axis));
      continue;
    }
    r.children.push_back(resolve(child, r.env, childIdentity(r.identity, i), scope, axis));
  }
}

// Views and environment edits make no working node: they resolve to what they hold, under an
// identity with one more step. Other nodes get a slot in the store, settle their scope and
// identity, and then resolve their children, whose identities build on it.
RNode* Engine::resolve(const Node& n, Environment env, std::string identity, const Scope& scopeIn, Axis axis) {
  const NodeData& d = n.data();
  if (const auto* v = std::get_if<node::View>(&d.kind)) {
    Node body = cache_ ? cache_->body(identity, *v->view, v->view, env) : v->view->body(env);
    // A view without a body still has to yield a node, since callers use the returned pointer
    // unchecked.
    if (!body) body = Empty();
    return resolve(body, std::move(env), std::move(identity.append("/b")), scopeIn, axis);
  }
  if (const auto* e = std::get_if<node::EnvironmentEdit>(&d.kind)) {
    // The environment was passed by value, so the edit reaches this subtree and not its siblings.
    e->edit(env);
    return resolve(d.children[0], std::move(env), std::move(identity.append("/e")), scopeIn, axis);
  }
  RNode& r = nodes_.add();
  r.node = n.shared();
  r.env = std::move(env);
  r.stackAxis = axis;
  // Most nodes pass their scope on as it came.
  const Scope* scopeHere = &scopeIn;
  Scope edited;
  // Copies the scope only for a node that changes it. The copy is local, which is enough because
  // the children are resolved before this call returns.
  auto edit = [&]() -> Scope& {
    edited = scopeIn;
    scopeHere = &edited;
    return edited;
  };
  std::visit(base::overloaded{
                 [&](const node::Animation& a) {
                   // The scope is tied to this node's identity, so it must be read before the
                   // identity is moved into the node below.
                   edit().animation = std::make_shared<const AnimationScope>(AnimationScope{identity, a.value, a.curve});
                 },
                 [&](const node::Transaction& t) { edit().transaction = t.curve; },
                 [&](const node::Transition& t) { edit().transitionOpacity = t.kind == TransitionKind::Opacity; },
                 [&](const node::Id& i) {
                   // An explicit id replaces the last step instead of adding one: r/2 with the id
                   // a becomes r/#a, wherever the node stands among its siblings. An identity
                   // without a slash is kept whole, so r becomes r/#a.
                   const auto slash = identity.rfind('/');
                   identity = childIdentity(slash == std::string::npos ? std::string_view(identity)
                                                                       : std::string_view(identity).substr(0, slash),
                                            "/#", i.value);
                 },
                 [](const auto&) {}},
             d.kind);
  const Scope& scope = *scopeHere;
  r.identity = std::move(identity);
  r.animation = scope.animation;
  r.transaction = scope.transaction;
  r.transitionOpacity = scope.transitionOpacity;
  Axis childAxis = Axis::None;
  if (std::holds_alternative<node::HStack>(d.kind)) childAxis = Axis::Horizontal;
  if (std::holds_alternative<node::VStack>(d.kind)) childAxis = Axis::Vertical;
  r.children.reserve(std::holds_alternative<node::Control>(d.kind) ? 1 : d.children.size());
  // A wrapper around a single child hands on the axis of its stack, so that a Spacer inside
  // padding, for instance, still knows which way to stretch.
  const bool passesAxis = d.children.size() == 1 && !std::holds_alternative<node::ZStack>(d.kind) &&
                          !std::holds_alternative<node::ForEach>(d.kind);
  if (const auto* control = std::get_if<node::Control>(&d.kind)) {
    const InputState input = r.env.get<InputKey>();
    // A disabled control never counts as pressed, but it still reports its focus.
    const ControlState state{r.env.isEnabled && input.pressed == r.identity, input.focused == r.identity,
                             r.env.isEnabled};
    // Content is built here, once the identity is known, as the state depends on it. Missing
    // content becomes Empty, so a control has exactly one child.
    Node content = control->content ? control->content(state) : Empty();
    r.children.push_back(resolve(content ? content : Empty(), r.env, childIdentity(r.identity, "/c", {}), scope,
                                 Axis::None));
  } else if (const auto* each = std::get_if<node::ForEach>(&d.kind)) {
    for (size_t k = 0; k < d.children.size(); ++k)
      r.children.push_back(
          resolve(d.children[k], r.env, childIdentity(r.identity, "/k:", each->keys[k]), scope, Axis::None));
  } else if (childAxis != Axis::None) {
    // Here ForEach children are spread into the stack, while elsewhere a ForEach keeps a node of
    // its own that layers them.
    resolveChildren(r, d.children, scope, childAxis);
  } else {
    for (size_t i = 0; i < d.children.size(); ++i)
      r.children.push_back(resolve(d.children[i], r.env, childIdentity(r.identity, i), scope,
                                   passesAxis && i == 0 ? axis : Axis::None));
  }
  return &r;
}

// The unwrapped width of a text, measured on first use and then kept. The node must be a Text, as
// std::get throws on another kind.
double Engine::natural(RNode& r) {
  if (!r.natural) {
    // A text with a line limit is never shown wider than the widest label:
    // its one line is measured only that far, so a megabyte without a break
    // is not shaped whole.
    const node::Text& text = std::get<node::Text>(r.node->kind);
    r.natural = text.lineLimit ? measurer_.advance(withinLines(text.text, kWidestLabel, 1))
                               : measurer_.advance(text.text);
  }
  return *r.natural;
}

// The height of one line: the text's own if it sets one, otherwise the tallest among its runs, so
// one large run raises the line. A text without runs gives 0.
double Engine::lineHeight(RNode& r) {
  if (!r.lineHeight) {
    if (const auto fixed = std::get<node::Text>(r.node->kind).lineHeight) return *(r.lineHeight = *fixed);
    double h = 0;
    for (const auto& run : std::get<node::Text>(r.node->kind).text.runs)
      h = std::max(h, measurer_.lineMetrics(run.size, run.weight).lineHeight);
    r.lineHeight = h;
  }
  return *r.lineHeight;
}

// Answers from the sizes kept on the node when the same proposal was asked before. Without this,
// stacks that probe their children several times would multiply the work at each level of nesting.
Size Engine::measure(RNode& r, Proposal p) {
  for (size_t i = 0; i < r.sizeCount; ++i)
    if (r.sizes[i].first == p) return r.sizes[i].second;
  for (const auto& [proposal, size] : r.moreSizes)
    if (proposal == p) return size;
  const Size s = measureUncached(r, p);
  if (r.sizeCount < r.sizes.size())
    r.sizes[r.sizeCount++] = {p, s};
  else
    r.moreSizes.emplace_back(p, s);
  return s;
}

// Shares the main axis out among the children and returns the stack's own size; the single sizes
// go to `sizesOut` if it is given. Both measuring and placing come through here, so they divide
// the room by the same rules.
Size Engine::stackMeasure(RNode& r, Proposal p, Axis axis, double spacing,
                          std::vector<Size>* sizesOut) {
  const bool h = axis == Axis::Horizontal;
  auto mainOf = [h](Size s) { return h ? s.width : s.height; };
  auto crossOf = [h](Size s) { return h ? s.height : s.width; };
  auto make = [h](std::optional<double> main, std::optional<double> cross) {
    return h ? Proposal{main, cross} : Proposal{cross, main};
  };
  const std::optional<double> pm = h ? p.width : p.height;
  const std::optional<double> pc = h ? p.height : p.width;
  const size_t n = r.children.size();
  std::vector<Size> sizes(n);
  const double gaps = n > 1 ? spacing * static_cast<double>(n - 1) : 0;
  // Without a finite length there is nothing to share out: spacers take their minimum and the
  // others what they ask for.
  if (!pm || std::isinf(*pm)) {
    for (size_t i = 0; i < n; ++i) {
      auto& c = *r.children[i];
      sizes[i] = isSpacer(c) ? (h ? Size{std::get<node::Spacer>(c.node->kind).minLength, 0}
                                  : Size{0, std::get<node::Spacer>(c.node->kind).minLength})
                             : measure(c, make(pm, pc));
    }
  } else {
    double remaining = *pm - gaps;
    std::vector<size_t> order, spacers;
    std::vector<double> flex(n, 0);
    for (size_t i = 0; i < n; ++i) {
      auto& c = *r.children[i];
      if (isSpacer(c)) {
        spacers.push_back(i);
        remaining -= std::get<node::Spacer>(c.node->kind).minLength;
        continue;
      }
      order.push_back(i);
      // Flexibility is the difference between a child's sizes at unlimited and at zero room. A
      // rigid child scores 0.
      flex[i] = mainOf(measure(c, make(kInfinity, pc))) - mainOf(measure(c, make(0.0, pc)));
    }
    // From the highest priority to the lowest, and within one priority from
    // the least flexible child to the most; a lower priority keeps its least
    // size back until the higher ones are served.
    std::vector<double> priority(n, 0);
    for (size_t i : order) priority[i] = priorityOf(*r.children[i]);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return priority[a] != priority[b] ? priority[a] > priority[b] : flex[a] < flex[b];
    });
    // The least sizes of all children below the top priority. With 100 to give, a priority child
    // and a lower one that needs at least 30, the first is offered 70.
    double keptBack = 0;
    for (size_t i : order)
      if (priority[i] < priority[order.front()]) keptBack += mainOf(measure(*r.children[i], make(0.0, pc)));
    for (size_t k = 0; k < order.size();) {
      size_t groupEnd = k;
      while (groupEnd < order.size() && priority[order[groupEnd]] == priority[order[k]]) ++groupEnd;
      // This group's turn has come, so its own reserve is freed before it is offered room; groups
      // still lower stay reserved.
      if (k > 0)
        for (size_t g = k; g < groupEnd; ++g) keptBack -= mainOf(measure(*r.children[order[g]], make(0.0, pc)));
      size_t left = groupEnd - k;
      for (; k < groupEnd; ++k) {
        const size_t i = order[k];
        // An equal share of what is left, worked out again after each child. Of 300 for three, a
        // rigid child offered 100 that takes 50 leaves 250, so the next is offered 125. That is
        // why the least flexible go first: what they decline reaches the others.
        const double offer = std::max(0.0, (remaining - keptBack) / static_cast<double>(left));
        sizes[i] = measure(*r.children[i], make(offer, pc));
        remaining -= mainOf(sizes[i]);
        --left;
      }
    }
    // Spacers share what is left.
    const double share = spacers.empty() ? 0 : std::max(0.0, remaining) / static_cast<double>(spacers.size());
    // The minimums were already taken off above, so the share comes on top. In 100 without gaps,
    // with 60 used and two spacers of at least 8, 24 are left and each spacer becomes 8 + 12 = 20.
    for (size_t i : spacers) {
      const double len = std::get<node::Spacer>(r.children[i]->node->kind).minLength + share;
      sizes[i] = h ? Size{len, 0} : Size{0, len};
    }
  }
  // The sum may exceed the proposal when children will not shrink; the stack reports that size and
  // does not cut it.
  double main = gaps, cross = 0;
  for (const auto& s : sizes) {
    main += mainOf(s);
    cross = std::max(cross, crossOf(s));
  }
  if (sizesOut) *sizesOut = std::move(sizes);
  return h ? Size{main, cross} : Size{cross, main};
}

// Works out a size by the node's kind. Kinds not named here take their first child's size, or zero
// without one, so effects that only alter drawing do not affect layout.
Size Engine::measureUncached(RNode& r, Proposal p) {
  const NodeData& d = *r.node;
  auto child = [&](size_t i) -> RNode& { return *r.children[i]; };
  return std::visit(
      base::overloaded{
          [&](const node::ZStack&) {
            Size s;
            for (auto& c : r.children) {
              const Size cs = measure(*c, p);
              s.width = std::max(s.width, cs.width);
              s.height = std::max(s.height, cs.height);
            }
            return s;
          },
          [&](const node::ForEach&) {
            Size s;
            for (auto& c : r.children) {
              const Size cs = measure(*c, p);
              s.width = std::max(s.width, cs.width);
              s.height = std::max(s.height, cs.height);
            }
            return s;
          },
          [&](const node::HStack& s) { return stackMeasure(r, p, Axis::Horizontal, s.spacing, nullptr); },
          [&](const node::VStack& s) { return stackMeasure(r, p, Axis::Vertical, s.spacing, nullptr); },
          [&](const node::Spacer& s) {
            // Reached by spacers inside a wrapper, as a stack sizes its direct ones itself. Across
            // the stack a spacer takes no room, and outside any stack it stretches both ways.
            if (r.stackAxis == Axis::Horizontal) return Size{std::max(s.minLength, p.width.value_or(s.minLength)), 0};
            if (r.stackAxis == Axis::Vertical) return Size{0, std::max(s.minLength, p.height.value_or(s.minLength))};
            return Size{p.width.value_or(s.minLength), p.height.value_or(s.minLength)};
          },
          [&](const node::Text& t) {
            const double nat = natural(r);
            const double line = lineHeight(r);
            // A scale below 1 implies a finite proposed width, so reading it is valid. At natural
            // width 200, a proposal of 150 and a minimum scale of 0.5, the scale is 0.75 and the
            // text takes 150; at 80 the scale stops at 0.5 and the width is held to 80.
            if (const double k = textScale(t, nat, p.width); k < 1)
              return Size{std::min(nat * k, *p.width), line * k};
            // A text with its own line breaks takes its lines even when narrow.
            const bool breaks = std::any_of(t.text.runs.begin(), t.text.runs.end(), [](const TextRun& run) {
              // Two scans of the bytes: find_first_of searches the set once per byte.
              return run.text.find('\n') != std::string::npos || run.text.find('\r') != std::string::npos;
            });
            // These cases need no wrapping and take one line's height. A width wide enough is not
            // sufficient when the text has line breaks of its own, unless it is limited to one
            // line.
            if (!p.width || std::isinf(*p.width) || (nat <= *p.width && !breaks) || t.lineLimit == 1)
              return Size{p.width && !std::isinf(*p.width) ? std::min(nat, *p.width) : nat, line};
            const WrappedText w = measurer_.wrap(t.text, *p.width, t.lineLimit);
            double width = 0;
            for (const auto& l : w.lines) width = std::max(width, l.width);
            // Line spacing falls between lines only: three lines of 20 with a spacing of 4 take 60
            // + 8 = 68.
            const double lines = static_cast<double>(w.lines.size());
            return Size{std::min(width, *p.width),
                        (t.lineHeight ? *t.lineHeight * lines : w.height) + t.lineSpacing * (lines - 1)};
          },
          [&](const node::ImageView& im) {
            const Size natural = im.image.size();
            // A resizable image follows the two proposed lengths separately and does not keep its
            // proportions here.
            if (!im.resizable) return natural;
            return Size{p.width && !std::isinf(*p.width) ? *p.width : natural.width,
                        p.height && !std::isinf(*p.height) ? *p.height : natural.height};
          },
          [&](const node::Frame& f) {
            // A fixed length replaces the proposal and is also what the frame reports, even when
            // the child comes out larger.
            const Size c = measure(child(0), {f.width ? f.width : p.width, f.height ? f.height : p.height});
            return Size{f.width.value_or(c.width), f.height.value_or(c.height)};
          },
          [&](const node::FlexFrame& f) {
            // The ideal size stands in only where nothing was proposed, and the limits hold for
            // either.
            const Proposal cp{clampProposal(p.width ? p.width : f.idealWidth, f.minWidth, f.maxWidth),
                              clampProposal(p.height ? p.height : f.idealHeight, f.minHeight, f.maxHeight)};
            const Size c = measure(child(0), cp);
            return Size{flexDimension(p.width, f.minWidth, f.idealWidth, f.maxWidth, c.width),
                        flexDimension(p.height, f.minHeight, f.idealHeight, f.maxHeight, c.height)};
          },
          [&](const node::FixedSize& f) {
            // Dropping the proposal on an axis makes the child answer with its ideal length there,
            // whatever room it has.
            return measure(child(0), {f.horizontal ? std::nullopt : p.width,
                                      f.vertical ? std::nullopt : p.height});
          },
          [&](const node::Padding& pad) {
            const EdgeInsets& e = pad.insets;
            const Size c = measure(child(0), {shrink(p.width, e.leading + e.trailing),
                                              shrink(p.height, e.top + e.bottom)});
            // Negative insets could take more than the child has, so the size stops at zero.
            return Size{std::max(0.0, c.width + e.leading + e.trailing),
                        std::max(0.0, c.height + e.top + e.bottom)};
          },
          [&](const node::Background&) { return measure(child(0), p); },
          [&](const node::Overlay&) { return measure(child(0), p); },
          [&](const node::Mask&) { return measure(child(0), p); },
          [&](const node::ShapeView&) { return Size{orTen(p.width), orTen(p.height)}; },
          [&](const node::GeometryReader&) { return Size{orTen(p.width), orTen(p.height)}; },
          [&](const node::CanvasView&) { return Size{orTen(p.width), orTen(p.height)}; },
          [&](const node::Hosted&) { return Size{orTen(p.width), orTen(p.height)}; },
          [&](const auto&) { return r.children.empty() ? Size{} : measure(child(0), p); }},
      d.kind);
}

void Engine::place(RNode& r, const Rect& rect, const std::map<std::string, Point>& spacesIn,
                   LaidOut& out) {
  // A node is placed once, and measuring never reads its environment, name
  // or scope: they move into the laid-out node.
  out.node = r.node;
  out.env = std::move(r.env);
  out.identity = std::move(r.identity);
  out.frame = rect;
  out.animation = std::move(r.animation);
  out.transaction = std::move(r.transaction);
  out.transitionOpacity = r.transitionOpacity;
  const NodeData& d = *r.node;
  // Only a coordinate space makes a new set of spaces for its subtree.
  std::map<std::string, Point> named;
  if (const auto* cs = std::get_if<node::CoordinateSpace>(&d.kind)) {
    // The spaces are copied so that the new name, or a new origin for an old one, is seen only
    // below this node.
    named = spacesIn;
    named[cs->name] = rect.origin();
  }
  const std::map<std::string, Point>& spaces = std::holds_alternative<node::CoordinateSpace>(d.kind) ? named : spacesIn;
  out.children.reserve(r.children.size());
  auto put = [&](RNode& c, const Rect& cr) {
    // The child's slot is made first and filled in place. The reference to it stays good because
    // placing the child adds only to the child's own list.
    out.children.emplace_back();
    place(c, cr, spaces, out.children.back());
  };
  const Proposal here{rect.width, rect.height};
  std::visit(
      base::overloaded{
          [&](const node::ZStack& z) {
            for (auto& c : r.children) put(*c, aligned(rect, measure(*c, here), z.alignment));
          },
          [&](const node::ForEach&) {
            for (auto& c : r.children) put(*c, aligned(rect, measure(*c, here), {}));
          },
          [&](const node::HStack& s) {
            std::vector<Size> sizes;
            // The room is divided again for the final rectangle, which may differ from what was
            // proposed while measuring. Proposals seen before are answered from the kept sizes.
            stackMeasure(r, here, Axis::Horizontal, s.spacing, &sizes);
            double x = rect.x;
            for (size_t i = 0; i < r.children.size(); ++i) {
              put(*r.children[i], {x, rect.y + alignOffset(s.alignment, rect.height, sizes[i].height),
                                   sizes[i].width, sizes[i].height});
              x += sizes[i].width + s.spacing;
            }
          },
          [&](const node::VStack& s) {
            std::vector<Size> sizes;
            stackMeasure(r, here, Axis::Vertical, s.spacing, &sizes);
            double y = rect.y;
            for (size_t i = 0; i < r.children.size(); ++i) {
              put(*r.children[i], {rect.x + alignOffset(s.alignment, rect.width, sizes[i].width), y,
                                   sizes[i].width, sizes[i].height});
              y += sizes[i].height + s.spacing;
            }
          },
          [&](const node::Text& t) {
            // Kept for whoever draws the text, with the scale worked out from the width it really
            // got.
            out.natural = natural(r);
            out.textScale = textScale(t, out.natural, rect.width);
          },
          [&](const node::Frame& f) { put(*r.children[0], aligned(rect, measure(*r.children[0], here), f.alignment)); },
          [&](const node::FlexFrame& f) {
            const Proposal cp{clampProposal(rect.width, f.minWidth, f.maxWidth),
                              clampProposal(rect.height, f.minHeight, f.maxHeight)};
            put(*r.children[0], aligned(rect, measure(*r.children[0], cp), f.alignment));
          },
          [&](const node::FixedSize& f) {
            // The child is asked as it was when measuring, so it may come out larger than the
            // rectangle and then hangs out on both sides.
            const Size c = measure(*r.children[0], {f.horizontal ? std::nullopt : std::optional<double>(rect.width),
                                                    f.vertical ? std::nullopt : std::optional<double>(rect.height)});
            put(*r.children[0], aligned(rect, c, {}));
          },
          [&](const node::Padding& pad) { put(*r.children[0], rect.inset(pad.insets)); },
          [&](const node::Background& b) {
            // The first child alone decided the size. The second is measured against the finished
            // rectangle, so it cannot make the node grow.
            put(*r.children[0], rect);
            put(*r.children[1], aligned(rect, measure(*r.children[1], here), b.alignment));
          },
          [&](const node::Overlay& o) {
            put(*r.children[0], rect);
            put(*r.children[1], aligned(rect, measure(*r.children[1], here), o.alignment));
          },
          [&](const node::Mask&) {
            put(*r.children[0], rect);
            put(*r.children[1], aligned(rect, measure(*r.children[1], here), {}));
          },
          [&](const node::GeometryReader& g) {
            GeometryProxy proxy;
            proxy.size = rect.size();
            // The reader's closure holds copies and may outlive this call. A frame at (110, 50) in
            // a space whose origin is (100, 20) reads (10, 30); an unknown name falls back to the
            // origin, as the global space does.
            proxy.frameIn = [rect, spaces = spaces](const std::string& name) {
              const auto it = spaces.find(name);
              const Point o = it == spaces.end() ? Point{} : it->second;
              return rect.offset(-o.x, -o.y);
            };
            Node content = g.content(proxy);
            if (!content) return;
            // The content depends on the final size, so it is resolved only now, in the middle of
            // placing, and adds nodes to the same store. Environment and scope come from `out`, as
            // the working node's were moved there above.
            RNode* resolved = resolve(content, out.env, childIdentity(out.identity, "/g", {}),
                                    Scope{out.animation, out.transaction, out.transitionOpacity}, Axis::None);
            const Size s = measure(*resolved, here);
            out.children.emplace_back();
            // Content stands at the top left in the size it asks for, neither centred nor
            // stretched.
            place(*resolved, {rect.x, rect.y, s.width, s.height}, spaces, out.children.back());
          },
          [&](const auto&) {
            // Other kinds give their children the whole rectangle. An Offset or ScaleEffect is
            // therefore not part of the frames; shiftedBy and drawnScale supply it to callers.
            for (auto& c : r.children) put(*c, rect);
          }},
      d.kind);
}

// The resolved `root` laid out in a frame of `size` at the origin, centred
// in that room as a window centres its content.
LaidOut placeCentred(Engine& engine, RNode& root, Size size) {
  const Size s = engine.measure(root, {size.width, size.height});
  LaidOut out;
  engine.place(root, aligned({0, 0, size.width, size.height}, s, {}), {{"global", Point{}}}, out);
  return out;
}

}  // namespace

Node BodyCache::body(const std::string& identity, const AnyView& view,
                     const std::shared_ptr<const AnyView>& shared, const Environment& env) {
  // A kept body is used only if the view compares equal and its environment is equal too; identity
  // alone is not enough, because a view's values may change in place.
  auto it = entries_.find(identity);
  if (it != entries_.end() && it->second.view->equals(view) && it->second.env == env) return it->second.body;
  ++rebuilds_;
  Node body = view.body(env);
  // The entry shares ownership of the view, so there is still something to compare with in the
  // next pass.
  entries_[identity] = Entry{shared, env, body};
  return body;
}

LaidOut layout(const Node& root, const Environment& env, Size size, const TextMeasurer& measurer,
               BodyCache* cache) {
  Engine engine(measurer, cache);
  RNode* r = engine.resolve(root, env, "r", Scope{}, Axis::None);
  return placeCentred(engine, *r, size);
}

double textScale(const node::Text& text, double natural, std::optional<double> width) {
  // Shrinking is for one-line texts that allow it and have a finite width too small for them.
  // Natural 200 in a width of 150 with a minimum of 0.8 would need 0.75 and gets 0.8, so it still
  // does not fit.
  if (text.minimumScale >= 1 || text.lineLimit != 1 || !width || std::isinf(*width) || natural <= *width)
    return 1;
  return std::max(text.minimumScale, std::max(0.0, *width) / natural);
}

Size sizeThatFits(const Node& root, const Environment& env, Proposal proposal,
                  const TextMeasurer& measurer) {
  // Without a body cache, so asking for a size leaves no entries behind.
  Engine engine(measurer, nullptr);
  RNode* r = engine.resolve(root, env, "r", Scope{}, Axis::None);
  return engine.measure(*r, proposal);
}

// The root points into the engine's store, so the two are kept and released together.
struct LayoutInParts::Pass {
  Engine engine;
  RNode* root = nullptr;
};

LayoutInParts::LayoutInParts(const Node& root, const Environment& env, const TextMeasurer& measurer)
    : pass_(std::make_unique<Pass>(Pass{Engine(measurer, nullptr)})) {
  pass_->root = pass_->engine.resolve(root, env, "r", Scope{}, Axis::None);
}

// Defaulted here, where Pass is a complete type, because the unique_ptr has to be able to delete
// it.
LayoutInParts::LayoutInParts(LayoutInParts&&) noexcept = default;
LayoutInParts& LayoutInParts::operator=(LayoutInParts&&) noexcept = default;
LayoutInParts::~LayoutInParts() = default;

Size LayoutInParts::measure(Proposal proposal) { return pass_->engine.measure(*pass_->root, proposal); }

// To be called once, after the measuring: placing moves the environments and identities out of the
// working tree.
LaidOut LayoutInParts::place(Size size) {
  // Its sizes are kept by the tree when it was measured at this size already.
  return placeCentred(pass_->engine, *pass_->root, size);
}

const LaidOut* find(const LaidOut& tree, const std::string& identity) {
  // Depth-first, so where two nodes share an identity the earlier one is returned.
  if (tree.identity == identity) return &tree;
  for (const auto& c : tree.children)
    if (const LaidOut* f = find(c, identity)) return f;
  return nullptr;
}

// Adds the node's own offset, which moves what it draws but not the frames beneath it.
Point shiftedBy(const LaidOut& n, Point origin) {
  const auto* o = std::get_if<node::Offset>(&n.node->kind);
  return o ? Point{origin.x + o->x, origin.y + o->y} : origin;
}

Affine drawnScale(const LaidOut& n) {
  const auto* s = std::get_if<node::ScaleEffect>(&n.node->kind);
  if (!s) return Affine::identity();
  const double cx = n.frame.midX(), cy = n.frame.midY();
  // Moves the centre to the origin, scales and moves back, so the centre stays put. Doubling about
  // x = 50 takes 60 to 10, then 20, then 70.
  return Affine::translation(-cx, -cy).then(Affine::scale(s->x, s->y)).then(Affine::translation(cx, cy));
}

// On entry `shift` holds the offsets above `tree`; when a node is found it holds those above that
// node, without the node's own. When nothing is found it is unchanged, because the children work
// on a copy.
const LaidOut* findDrawn(const LaidOut& tree, const std::string& identity, Point& shift) {
  if (tree.identity == identity) return &tree;
  const Point inner = shiftedBy(tree, shift);
  for (const auto& c : tree.children) {
    Point at = inner;
    if (const LaidOut* f = findDrawn(c, identity, at)) {
      shift = at;
      return f;
    }
  }
  return nullptr;
}

const LaidOut* findSuffix(const LaidOut& tree, const std::string& suffix) {
  // The length test comes first, as the subtraction would wrap round for an identity shorter than
  // the suffix. An empty suffix matches the root.
  if (tree.identity.size() >= suffix.size() &&
      tree.identity.compare(tree.identity.size() - suffix.size(), suffix.size(), suffix) == 0)
    return &tree;
  for (const auto& c : tree.children)
    if (const LaidOut* f = findSuffix(c, suffix)) return f;
  return nullptr;
}

}  // namespace tavilune::ui
