// Keeps the last laid-out tree and animates from one update to the next on
// an injected clock: changed frames, offsets, opacities, fill colours and
// the numbers of animatable opacities move with the transaction's curve;
// inserted and removed nodes fade.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "ui/control.h"
#include "ui/layout.h"
#include "ui/timeline_clock.h"

namespace tavilune::ui {

class Host {
 public:
  Host(const platform::Clock& clock, const TextMeasurer& measurer, Size size);

  // Lays out the new tree; what changed animates with the curve in force at
  // each node: a transaction modifier's, else an animation modifier's whose
  // value changed, else `transaction`'s (none: no animation).
  void update(const Node& root, const Environment& env, std::optional<Curve> transaction = std::nullopt);
  void resize(Size size) { size_ = size; }

  // The tree as shown at `seconds` of the clock's uptime.
  LaidOut frameAt(double seconds) const;
  LaidOut frameNow() const { return frameAt(clock_.uptimeSeconds()); }
  const LaidOut& target() const { return target_; }
  // What the tree's views that change with time alone read when drawn.
  const Timeline& timeline() const { return timeline_; }
  bool animating(double seconds) const;
  // Whether the tree shown is the target itself: nothing moves or fades.
  bool still() const { return changes_.empty() && ghosts_.empty(); }

  // Input, between updates. A press holds the control under it down until
  // the release, which acts once when it lands on the same control.
  void mouseDown(Point point);
  bool mouseUp(Point point);  // whether a control acted
  // A whole click at once, as the simulated pointer delivers it: the control
  // under the point acts, with no pressed look laid out in between.
  bool click(Point point);
  enum class Key { Tab, BackTab, Space, Return, Delete };
  // Tab and ⇧Tab move the focus round the key-view loop; Space presses the
  // focused control, Return the default one, Delete gives the focused control
  // its delete command. Answers whether the key was used.
  bool keyDown(Key key);
  const InputState& input() const { return input_; }
  // Puts the focus on the control of that identity (empty: on none).
  void setFocused(std::string identity);
  // The focused control's focus shape where it stands; none without focus.
  std::optional<Path> focusRing() const;

  // How often views' bodies were built, and hosted views made.
  int bodyRebuilds() const { return cache_.rebuilds(); }
  int hostedMade() const { return made_; }

 private:
  struct Change {
    Change() = default;
    Change(double s, Curve c) : start(s), curve(c) {}
    double start = 0;
    Curve curve;
    std::optional<std::pair<Rect, Rect>> frame;
    std::optional<std::pair<double, double>> opacity;       // an opacity modifier's value
    std::optional<std::pair<Vector, Vector>> offset;        // an offset modifier's displacement
    std::optional<std::pair<Vector, Vector>> scale;         // a scale effect's factors
    std::optional<std::pair<double, double>> animatable;    // an animatable opacity's number
    std::optional<std::pair<RGBA, RGBA>> fill;              // a shape's solid fill
    std::optional<std::pair<double, double>> presence;      // fading in
  };
  struct Ghost {
    std::string parent;
    size_t index = 0;
    LaidOut tree;
    double start = 0;
    Curve curve;
  };
  void attachHosted(LaidOut& n, std::map<std::string, std::shared_ptr<void>>& keep);
  void setInput(InputState input);
  // The control hit (none: nothing) acts after the input becomes `next`; a
  // control with a delete command takes the focus.
  bool actOn(const LaidOut* hit, InputState next);
  // A matched node and those below it that share its frame move together.
  void matchFrames(const LaidOut& n, const Rect& from, const Rect& to, double start, const Curve& curve);
  const node::Control* controlAt(const std::string& identity, const LaidOut** where = nullptr) const;

  const platform::Clock& clock_;
  Timeline timeline_{clock_};
  const TextMeasurer& measurer_;
  Size size_;
  BodyCache cache_;
  LaidOut target_;
  bool hasTarget_ = false;
  std::map<std::string, Change> changes_;
  std::vector<Ghost> ghosts_;
  std::map<std::string, std::string> watched_;  // animation owner → value
  std::map<std::string, std::shared_ptr<void>> hosted_;
  int made_ = 0;
  Node root_;
  Environment env_;
  InputState input_;
};

}  // namespace tavilune::ui
