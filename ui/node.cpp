/*
 * Builds the view tree and nothing more: no callback it is given runs here. Each modifier makes a
 * new node whose kind holds its settings and whose children[0] is the node it was called on, so
 * the last call in a chain is the outermost node. Most go through wrap; background, overlay and
 * mask put a second node in children[1]. The free functions fill in a kind to make leaves and
 * stacks. Copying a node copies a pointer, so subtrees are shared.
 */
#include "ui/node.h"

#include <algorithm>

namespace tavilune::ui {

Node::Node(node::Kind kind) : data_(std::make_shared<const NodeData>(NodeData{std::move(kind), {}})) {}

Node::Node(node::Kind kind, NodeChildren children)
    : data_(std::make_shared<const NodeData>(NodeData{std::move(kind), std::move(children)})) {}

// The test against kInPlace must match the one in begin(), which picks the storage to read by
// count_ alone. Three nodes all go to more_ and inPlace_ stays null; two go to inPlace_ and more_
// stays empty.
NodeChildren::NodeChildren(std::initializer_list<Node> nodes) : count_(nodes.size()) {
  if (count_ > kInPlace)
    more_.assign(nodes.begin(), nodes.end());
  else
    std::copy(nodes.begin(), nodes.end(), inPlace_.begin());
}

// count_ is taken before the body moves from `nodes`. A longer vector is taken over whole; one or
// two nodes are moved into the array.
NodeChildren::NodeChildren(std::vector<Node> nodes) : count_(nodes.size()) {
  if (count_ > kInPlace)
    more_ = std::move(nodes);
  else
    std::move(nodes.begin(), nodes.end(), inPlace_.begin());
}

// The copy of *this shares its data, so the node a modifier is called on stays valid and
// unchanged.
Node Node::wrap(node::Kind kind) const { return Node(std::move(kind), {*this}); }

Node Node::frame(std::optional<double> w, std::optional<double> h, Alignment a) const {
  return wrap(node::Frame{w, h, a});
}
Node Node::frame(node::FlexFrame flex) const { return wrap(flex); }
Node Node::fixedSize(bool h, bool v) const { return wrap(node::FixedSize{h, v}); }
Node Node::padding(EdgeInsets insets) const { return wrap(node::Padding{insets}); }
Node Node::offset(double x, double y) const { return wrap(node::Offset{x, y}); }
Node Node::scaleEffect(double scale) const { return wrap(node::ScaleEffect{scale, scale}); }
Node Node::layoutPriority(double value) const { return wrap(node::LayoutPriority{value}); }
Node Node::opacity(double v) const { return wrap(node::Opacity{v}); }
// The function is kept uncalled beside its number: an opacity worked out here could not follow the
// number's in-between values.
Node Node::animatableOpacity(double value, std::function<double(double)> opacity) const {
  return wrap(node::AnimatableOpacity{value, std::move(opacity)});
}
// There is no kind for this: the colour becomes an environment edit, captured by value because the
// closure outlives the call.
Node Node::foregroundColor(RGBA color) const {
  return environment([color](Environment& env) { env.foreground = color; });
}
// The content stays first although `behind` lies under it; overlay uses the same order, and only
// the kind tells the two apart.
Node Node::background(Node behind, Alignment a) const {
  return Node(node::Background{a}, {*this, std::move(behind)});
}
Node Node::overlay(Node above, Alignment a) const {
  return Node(node::Overlay{a}, {*this, std::move(above)});
}
Node Node::clip(Shape shape) const { return wrap(node::Clip{std::move(shape)}); }
Node Node::mask(Node m) const { return Node(node::Mask{}, {*this, std::move(m)}); }
Node Node::compositingGroup() const { return wrap(node::CompositingGroup{}); }
Node Node::blendMode(BlendMode mode) const { return wrap(node::Blend{mode}); }
Node Node::blur(double radius) const { return wrap(node::Blur{radius}); }
Node Node::zIndex(double v) const { return wrap(node::ZIndex{v}); }
Node Node::id(std::string v) const { return wrap(node::Id{std::move(v)}); }
Node Node::transition(TransitionKind kind) const { return wrap(node::Transition{kind}); }
Node Node::animation(Curve curve, std::string value) const {
  return wrap(node::Animation{curve, std::move(value)});
}
Node Node::transaction(std::optional<Curve> curve) const { return wrap(node::Transaction{curve}); }
Node Node::environment(std::function<void(Environment&)> edit) const {
  return wrap(node::EnvironmentEdit{std::move(edit)});
}
Node Node::coordinateSpace(std::string name) const {
  return wrap(node::CoordinateSpace{std::move(name)});
}
Node Node::shadow(RGBA color, double radius, double x, double y) const {
  return wrap(node::Shadow{color, radius, x, y});
}
Node Node::matchedGeometry(std::string tag) const { return wrap(node::MatchedGeometry{std::move(tag)}); }
Node Node::allowsHitTesting(bool enabled) const { return wrap(node::HitTesting{enabled}); }
Node Node::accessibility(AccessibilityInfo info) const {
  return wrap(node::Accessibility{std::move(info)});
}
Node Node::accessibilityHidden() const {
  AccessibilityInfo info;
  info.hidden = true;
  return accessibility(std::move(info));
}

Node ZStack(std::vector<Node> children, Alignment a) { return Node(node::ZStack{a}, std::move(children)); }
Node HStack(std::vector<Node> children, double spacing, VAlign a) {
  return Node(node::HStack{a, spacing}, std::move(children));
}
Node VStack(std::vector<Node> children, double spacing, HAlign a) {
  return Node(node::VStack{a, spacing}, std::move(children));
}
Node Spacer(double minLength) { return Node(node::Spacer{minLength}); }
node::FlexFrame widest(Alignment alignment) {
  node::FlexFrame flex;
  flex.maxWidth = kInfinity;
  flex.alignment = alignment;
  return flex;
}

Node Text(AttributedText text, std::optional<int> lineLimit) {
  node::Text t;
  t.text = std::move(text);
  t.lineLimit = lineLimit;
  return Node(std::move(t));
}
Node ShrinkingText(AttributedText text, double minimumScale) {
  node::Text t;
  t.text = std::move(text);
  // Shrinking applies to one-line text, so the limit is fixed here rather than left to the caller.
  t.lineLimit = 1;
  t.minimumScale = minimumScale;
  return Node(std::move(t));
}
Node Fill(Shape shape, Paint paint, FillRule rule) {
  node::ShapeView s;
  s.shape = std::move(shape);
  s.fill = std::move(paint);
  s.rule = rule;
  return Node(std::move(s));
}
// `fill` stays unset, and the stroke colour keeps the shape from being filled; with neither set,
// as in ShapeNode, the foreground colour fills it.
Node Stroke(Shape shape, RGBA color, StrokeStyle style) {
  node::ShapeView s;
  s.shape = std::move(shape);
  s.strokeColor = color;
  s.stroke = std::move(style);
  return Node(std::move(s));
}
Node StrokeBorder(Shape shape, RGBA color, StrokeStyle style) {
  node::ShapeView s;
  s.shape = std::move(shape);
  s.strokeColor = color;
  s.stroke = std::move(style);
  s.inside = true;
  return Node(std::move(s));
}
Node ShapeNode(Shape shape, FillRule rule) {
  node::ShapeView s;
  s.shape = std::move(shape);
  s.rule = rule;
  return Node(std::move(s));
}
Node ImageNode(Image image, bool resizable, ContentMode mode) {
  return Node(node::ImageView{std::move(image), resizable, mode});
}
// keys[i] belongs to children[i]: both grow in the same pass, so neither may skip an entry.
// Duplicate keys are kept as given.
Node ForEach(std::vector<std::pair<std::string, Node>> keyed) {
  node::ForEach f;
  std::vector<Node> children;
  for (auto& [key, child] : keyed) {
    f.keys.push_back(key);
    children.push_back(std::move(child));
  }
  return Node(std::move(f), std::move(children));
}
Node GeometryReader(std::function<Node(const GeometryProxy&)> content) {
  return Node(node::GeometryReader{std::move(content)});
}
Node CanvasNode(std::function<void(Canvas&, Size, const Environment&)> draw) {
  return Node(node::CanvasView{std::move(draw)});
}
Node HostedNode(std::shared_ptr<const HostedView> view) { return Node(node::Hosted{std::move(view)}); }
// A stack without children rather than a default Node, whose data() would dereference null.
Node Empty() { return Node(node::ZStack{}); }

}  // namespace tavilune::ui
