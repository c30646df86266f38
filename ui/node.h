// The view tree: node kinds and the modifiers that wrap them. A node is an
// immutable value shared by pointer; modifiers return a new node around it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "ui/canvas.h"
#include "ui/curve.h"
#include "ui/environment.h"
#include "ui/image.h"
#include "ui/shape.h"

namespace tavilune::platform {
class View;
}

namespace tavilune::ui {

enum class HAlign { Leading, Center, Trailing };
enum class VAlign { Top, Center, Bottom };
struct Alignment {
  HAlign horizontal = HAlign::Center;
  VAlign vertical = VAlign::Center;
  static Alignment center() { return {}; }
  static Alignment topLeading() { return {HAlign::Leading, VAlign::Top}; }
  static Alignment leading() { return {HAlign::Leading, VAlign::Center}; }
  static Alignment trailing() { return {HAlign::Trailing, VAlign::Center}; }
  static Alignment bottom() { return {HAlign::Center, VAlign::Bottom}; }
  static Alignment top() { return {HAlign::Center, VAlign::Top}; }
  friend bool operator==(const Alignment&, const Alignment&) = default;
};

enum class ContentMode { Fit, Fill, Stretch };
enum class Truncation { Tail, Middle, Head };
enum class TransitionKind { Opacity, Identity };
enum class AccessibilityChildren { Contain, Combine, Ignore };

// What a screen reader is told about an element.
struct AccessibilityInfo {
  std::optional<bool> hidden;
  std::optional<AccessibilityChildren> element;  // present: this node is an element
  std::optional<std::string> role;
  std::optional<std::string> identifier;
  std::optional<std::string> label;
  std::optional<std::string> value;
  std::optional<std::string> hint;
  std::vector<std::string> traits;
  std::vector<std::string> actions;
};

class Node;
struct LaidOut;

// What a GeometryReader's content is built from.
struct GeometryProxy {
  Size size;
  std::function<Rect(const std::string& space)> frameIn;  // "global" for the root
};

// A platform view hosted in the tree: made once per identity, updated
// whenever the tree is updated, drawn by its own stand-in.
class HostedView {
 public:
  virtual ~HostedView() = default;
  virtual std::type_index type() const = 0;
  virtual std::shared_ptr<void> make() const = 0;
  virtual void update(void* instance, const Environment& env) const = 0;
  virtual void draw(void* instance, Canvas& canvas, const Rect& frame, const Environment& env) const = 0;
  // The platform view the instance is, when it is one: a window that hosts
  // the tree puts it in its view tree at the node's frame.
  virtual platform::View* platformView(void* /*instance*/) const { return nullptr; }
};

// A view: a struct with `Node body(const Environment&) const` and operator==.
class AnyView {
 public:
  virtual ~AnyView() = default;
  virtual std::type_index type() const = 0;
  virtual bool equals(const AnyView& other) const = 0;
  virtual Node body(const Environment& env) const = 0;
};

// What a control's content is drawn from; the host keeps pressed and
// focused per control identity.
struct ControlState {
  bool pressed = false;
  bool focused = false;
  bool enabled = true;
};

namespace node {
struct ZStack { Alignment alignment; };
struct HStack { VAlign alignment = VAlign::Center; double spacing = 8; };
struct VStack { HAlign alignment = HAlign::Center; double spacing = 8; };
struct Spacer { double minLength = 0; };
struct Text {
  AttributedText text;
  std::optional<int> lineLimit;
  double lineSpacing = 0;
  Truncation truncation = Truncation::Tail;
  std::optional<double> lineHeight;  // every line this tall; none: the font's own
  // A one-line text wider than its room shrinks to fit, down to this
  // fraction of its size; what still does not fit is cut.
  double minimumScale = 1;
};
struct ShapeView {
  Shape shape = Shape::rectangle();
  std::optional<Paint> fill;  // neither fill nor stroke: filled with the foreground colour
  std::optional<RGBA> strokeColor;
  StrokeStyle stroke;
  bool inside = false;  // the stroke lies wholly inside the edge
  FillRule rule = FillRule::NonZero;
};
struct ImageView { Image image; bool resizable = false; ContentMode mode = ContentMode::Fit; };
struct ForEach { std::vector<std::string> keys; };
struct GeometryReader { std::function<Node(const GeometryProxy&)> content; };
struct CanvasView { std::function<void(Canvas&, Size, const Environment&)> draw; };
struct Hosted { std::shared_ptr<const HostedView> view; };
struct View { std::shared_ptr<const AnyView> view; };
struct EnvironmentEdit { std::function<void(Environment&)> edit; };

// Modifiers; the wrapped node is children[0], a node they carry is children[1].
struct Frame { std::optional<double> width, height; Alignment alignment; };
struct FlexFrame {
  std::optional<double> minWidth, idealWidth, maxWidth, minHeight, idealHeight, maxHeight;
  Alignment alignment;
};
struct FixedSize { bool horizontal = true, vertical = true; };
struct Padding { EdgeInsets insets; };
struct Offset { double x = 0, y = 0; };
// Drawn scaled about the centre of its frame; laid out unscaled.
struct ScaleEffect { double x = 1, y = 1; };
struct Opacity { double value = 1; };
// An opacity that is a function of one animatable number: the host moves the
// number between updates, and the opacity follows its in-between values.
struct AnimatableOpacity {
  double value = 0;
  std::function<double(double)> opacity;
};
struct Background { Alignment alignment; };
struct Overlay { Alignment alignment; };
struct Clip { Shape shape = Shape::rectangle(); };
struct Mask {};
struct CompositingGroup {};
struct Blend { BlendMode mode = BlendMode::Normal; };
struct Blur { double radius = 0; };
// A node whose frame moves from wherever its tag was last shown.
struct MatchedGeometry { std::string tag; };
// The content's alpha tinted `color`, blurred by `radius`, moved by (x, y), behind it.
struct Shadow { RGBA color; double radius = 0, x = 0, y = 0; };
struct ZIndex { double value = 0; };
// Who takes room first in a stack: a higher priority is offered room before
// a lower one, which keeps only its least size until they are served.
struct LayoutPriority { double value = 0; };
struct Id { std::string value; };
struct Transition { TransitionKind kind = TransitionKind::Opacity; };
struct Animation { Curve curve; std::string value; };
struct Transaction { std::optional<Curve> curve; };  // none clears the animation
struct CoordinateSpace { std::string name; };
struct HitTesting { bool enabled = true; };
struct Accessibility { AccessibilityInfo info; };
// A control: a click released inside `contentShape` (in its frame) acts once;
// its content is built from its state. Disabled controls never act.
struct Control {
  std::function<Node(const ControlState&)> content;
  std::function<void()> action;
  Shape contentShape = Shape::rectangle();
  Shape focusShape = Shape::rectangle();
  bool focusable = true;
  // The delete command while it has the focus; a control with one takes the
  // focus when clicked, as a list's row does.
  std::function<void()> deleteAction;
};

using Kind = std::variant<ZStack, HStack, VStack, Spacer, Text, ShapeView, ImageView, ForEach,
                          GeometryReader, CanvasView, Hosted, View, EnvironmentEdit, Frame,
                          FlexFrame, FixedSize, Padding, Offset, Opacity, Background, Overlay, Clip,
                          Mask, CompositingGroup, Blend, Blur, ZIndex, Id, Transition, Animation,
                          Transaction, CoordinateSpace, HitTesting, Accessibility, Control, Shadow, MatchedGeometry,
                          AnimatableOpacity,
                          ScaleEffect, LayoutPriority>;
}  // namespace node

struct NodeData;
class NodeChildren;

class Node {
 public:
  Node() = default;
  Node(node::Kind kind);
  Node(node::Kind kind, NodeChildren children);

  const NodeData& data() const { return *data_; }
  const std::shared_ptr<const NodeData>& shared() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

  Node frame(std::optional<double> width, std::optional<double> height,
             Alignment alignment = {}) const;
  Node frame(node::FlexFrame flex) const;
  Node fixedSize(bool horizontal = true, bool vertical = true) const;
  Node padding(EdgeInsets insets) const;
  Node padding(double all) const { return padding(EdgeInsets::all(all)); }
  Node offset(double x, double y) const;
  // Drawn `scale` times its size about its centre, as it is hit; it takes
  // the room of its unscaled size, so nothing around it moves. Animatable.
  Node scaleEffect(double scale) const;
  Node opacity(double value) const;
  // Drawn at `opacity(value)`; an animation moves `value`, not the opacity.
  Node animatableOpacity(double value, std::function<double(double)> opacity) const;
  Node foregroundColor(RGBA color) const;
  Node background(Node behind, Alignment alignment = {}) const;
  Node overlay(Node above, Alignment alignment = {}) const;
  Node clip(Shape shape) const;
  Node mask(Node mask) const;
  Node compositingGroup() const;
  Node blendMode(BlendMode mode) const;
  Node blur(double radius) const;
  Node shadow(RGBA color, double radius, double x, double y) const;
  // Appearing where another node of the same tag was, it moves from there
  // with the animation in force instead of fading in.
  Node matchedGeometry(std::string tag) const;
  Node zIndex(double value) const;
  // In a stack, children of a higher priority take their room first.
  Node layoutPriority(double value) const;
  Node id(std::string value) const;
  Node transition(TransitionKind kind) const;
  Node animation(Curve curve, std::string value) const;
  Node transaction(std::optional<Curve> curve) const;
  Node environment(std::function<void(Environment&)> edit) const;
  Node coordinateSpace(std::string name) const;
  Node allowsHitTesting(bool enabled) const;
  Node accessibility(AccessibilityInfo info) const;
  Node accessibilityHidden() const;

 private:
  Node wrap(node::Kind kind) const;
  std::shared_ptr<const NodeData> data_;
};

// A node's children. A modifier's one or two are held in place, so a node
// made round another is one allocation; more are held in a vector.
class NodeChildren {
 public:
  NodeChildren() = default;
  NodeChildren(std::initializer_list<Node> nodes);
  NodeChildren(std::vector<Node> nodes);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Node* begin() const { return count_ > kInPlace ? more_.data() : inPlace_.data(); }
  const Node* end() const { return begin() + count_; }
  const Node& operator[](std::size_t i) const { return begin()[i]; }
  const Node& front() const { return *begin(); }
  const Node& back() const { return end()[-1]; }

 private:
  static constexpr std::size_t kInPlace = 2;
  std::array<Node, kInPlace> inPlace_{};
  std::vector<Node> more_;
  std::size_t count_ = 0;
};

struct NodeData {
  node::Kind kind;
  NodeChildren children;
};

// A flexible frame that takes all the width offered, its content aligned.
node::FlexFrame widest(Alignment alignment);

// Builders.
Node ZStack(std::vector<Node> children, Alignment alignment = {});
Node HStack(std::vector<Node> children, double spacing = 8, VAlign alignment = VAlign::Center);
Node VStack(std::vector<Node> children, double spacing = 8, HAlign alignment = HAlign::Center);
Node Spacer(double minLength = 0);
Node Text(AttributedText text, std::optional<int> lineLimit = std::nullopt);
// One line that shrinks to its room, down to `minimumScale` of its size.
Node ShrinkingText(AttributedText text, double minimumScale);
Node Fill(Shape shape, Paint paint, FillRule rule = FillRule::NonZero);
Node Stroke(Shape shape, RGBA color, StrokeStyle style);
// A stroke wholly inside the shape's edge (the shape inset by half the width).
Node StrokeBorder(Shape shape, RGBA color, StrokeStyle style);
// Filled with the foreground colour.
Node ShapeNode(Shape shape, FillRule rule = FillRule::NonZero);
Node ImageNode(Image image, bool resizable = false, ContentMode mode = ContentMode::Fit);
Node ForEach(std::vector<std::pair<std::string, Node>> keyed);
Node GeometryReader(std::function<Node(const GeometryProxy&)> content);
Node CanvasNode(std::function<void(Canvas&, Size, const Environment&)> draw);
Node HostedNode(std::shared_ptr<const HostedView> view);
Node Empty();

template <class V>
class ViewOf final : public AnyView {
 public:
  explicit ViewOf(V v) : view_(std::move(v)) {}
  std::type_index type() const override { return typeid(V); }
  bool equals(const AnyView& other) const override {
    return other.type() == type() && static_cast<const ViewOf<V>&>(other).view_ == view_;
  }
  Node body(const Environment& env) const override { return view_.body(env); }

 private:
  V view_;
};

template <class V>
Node view(V v) {
  return Node(node::View{std::make_shared<const ViewOf<V>>(std::move(v))});
}

}  // namespace tavilune::ui
