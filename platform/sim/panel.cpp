/*
 * Simulates panels: frame, opacity, stacking, parent and child links, and key status, under the
 * one lock of their window server. Animations need no timer: a motion stores its start and its
 * clock, reads work out the present value, and the plain fields already hold the target. Methods
 * ending in Locked expect the lock to be held by the caller. A lost key status is noted under the
 * lock and told after it is released.
 */
#include "platform/sim/panel.h"

#include <algorithm>
#include <cmath>

#include "platform/sim/windows.h"

namespace tavilune::platform::sim {

namespace {

// The standard cubic curves from (0, 0) to (1, 1): y at x.
double bezier(double x, double x1, double y1, double x2, double y2) {
  // One coordinate of the curve at parameter t. The ends are fixed at 0 and 1, so only the two
  // control values are passed.
  const auto at = [](double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
  };
  double low = 0;
  double high = 1;
  // For the control values used here x grows with t, so halving the interval finds the t that
  // belongs to x; forty halvings leave it narrower than 1e-12.
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    (at(mid, x1, x2) < x ? low : high) = mid;
  }
  return at((low + high) / 2, y1, y2);
}

double along(AnimationTiming timing, double x) {
  switch (timing) {
    case AnimationTiming::linear:
      return x;
    case AnimationTiming::easeOut:
      return bezier(x, 0, 0, 0.58, 1);
    case AnimationTiming::easeInEaseOut:
      // These control points mirror each other, so half the time gives half the way.
      return bezier(x, 0.42, 0, 0.58, 1);
  }
  // A timing without a case of its own moves evenly.
  return x;
}

double blend(double from, double to, double p) {
  return from + (to - from) * p;
}

Rect blend(const Rect& from, const Rect& to, double p) {
  return {blend(from.x, to.x, p), blend(from.y, to.y, p), blend(from.width, to.width, p),
          blend(from.height, to.height, p)};
}

}  // namespace

template <class T>
double PanelMotion<T>::progress() const {
  // A motion without a duration or a clock counts as finished, which also keeps the division below
  // from dividing by zero.
  if (seconds <= 0 || !clock) return 1;
  const double x = (clock->uptimeSeconds() - start) / seconds;
  return x >= 1 ? 1 : x <= 0 ? 0 : along(timing, x);
}

Panel::Panel(WindowServer& server, const PanelStyle& style, int64_t number)
    : server_(server), style_(style), number_(number) {}

// The server keeps panels weakly; a panel that goes leaves its family.
Panel::~Panel() {
  // Taking the server's lock here means that the server must outlive its panels.
  std::lock_guard guard(server_.lock_);
  if (parent_) std::erase(parent_->children_, this);
  // Family links are plain pointers both ways, so the children are orphaned here rather than left
  // pointing at a panel that is gone.
  for (Panel* child : children_) child->parent_ = nullptr;
}

Rect Panel::frameLocked() const {
  return frameMotion_ ? blend(frameMotion_->from, frameMotion_->to, frameMotion_->progress()) : frame_;
}

Rect Panel::frame() const {
  std::lock_guard guard(server_.lock_);
  return frameLocked();
}

Rect Panel::targetFrame() const {
  std::lock_guard guard(server_.lock_);
  return frame_;
}

void Panel::setFrame(Rect frame, bool) {
  std::lock_guard guard(server_.lock_);
  // The motion has to go, or frameLocked would keep reading it in place of the new frame.
  frameMotion_.reset();
  frame_ = frame;
  contentView().frame = {0, 0, frame.width, frame.height};
  ++server_.counts_.framesSet;
}

int64_t Panel::level() const {
  std::lock_guard guard(server_.lock_);
  return level_;
}

void Panel::setLevel(int64_t level) {
  std::lock_guard guard(server_.lock_);
  level_ = level;
}

bool Panel::visibleLocked() const {
  // Hiding a parent hides its children without touching their own flags, so they come back when
  // the parent is shown again.
  for (const Panel* p = this; p; p = p->parent_) {
    if (!p->shown_) return false;
  }
  return true;
}

bool Panel::isVisible() const {
  std::lock_guard guard(server_.lock_);
  return visibleLocked();
}

// Children stay in front of their parent.
void Panel::stampLocked() {
  // A higher stamp stands further forward. The parent takes its stamp first: if it gets 7, its
  // first child gets 8.
  stamp_ = ++server_.nextStamp_;
  for (Panel* child : children_) child->stampLocked();
}

void Panel::orderFront() {
  std::lock_guard guard(server_.lock_);
  shown_ = true;
  stampLocked();
}

void Panel::orderBelow(const platform::Panel& other) {
  const auto& o = static_cast<const Panel&>(other);
  std::lock_guard guard(server_.lock_);
  shown_ = true;
  // With the levels equal, the stamp alone separates the two: below a panel stamped 12 this one
  // gets 11.5, still ahead of one stamped 11.
  level_ = o.level_;
  // Between `other` and whatever stood just behind it.
  stamp_ = o.stamp_ - 0.5;
  for (Panel* child : children_) child->stampLocked();
}

void Panel::orderOut() {
  bool lost = false;
  {
    std::lock_guard guard(server_.lock_);
    shown_ = false;
    // A hidden panel does not stay key. The result is carried out of the block because
    // toldOfLosingKey takes the same lock.
    lost = loseKeyLocked();
    ++server_.counts_.orderedOut;
  }
  if (lost) toldOfLosingKey();
}

double Panel::alphaLocked() const {
  return alphaMotion_ ? blend(alphaMotion_->from, alphaMotion_->to, alphaMotion_->progress()) : alpha_;
}

double Panel::alpha() const {
  std::lock_guard guard(server_.lock_);
  return alphaLocked();
}

double Panel::targetAlpha() const {
  std::lock_guard guard(server_.lock_);
  return alpha_;
}

void Panel::setAlpha(double alpha) {
  std::lock_guard guard(server_.lock_);
  alphaMotion_.reset();
  alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void Panel::animateFrame(Rect to, const Clock& clock, double seconds, AnimationTiming timing) {
  std::lock_guard guard(server_.lock_);
  // Starts from where the panel stands now, not from its last target, so a change in mid-move does
  // not jump. This must come before frame_ is overwritten. The clock is kept by address and has to
  // outlive the motion.
  frameMotion_ = PanelMotion<Rect>{frameLocked(), to, &clock, clock.uptimeSeconds(), seconds, timing};
  frame_ = to;
  // The content is laid out at the size the frame is going to.
  contentView().frame = {0, 0, to.width, to.height};
  ++server_.counts_.framesSet;
}

void Panel::animateAlpha(double to, const Clock& clock, double seconds, AnimationTiming timing) {
  std::lock_guard guard(server_.lock_);
  to = std::clamp(to, 0.0, 1.0);
  alphaMotion_ = PanelMotion<double>{alphaLocked(), to, &clock, clock.uptimeSeconds(), seconds, timing};
  // Stored at once, so targetAlpha reports the end value while alpha is still on its way there.
  alpha_ = to;
}

bool Panel::isAnimating() const {
  std::lock_guard guard(server_.lock_);
  // A finished motion is not cleared; its progress stays at 1, so it has to be compared and not
  // just looked for.
  return (frameMotion_ && frameMotion_->progress() < 1) || (alphaMotion_ && alphaMotion_->progress() < 1);
}

std::optional<std::string> Panel::appearance() const {
  std::lock_guard guard(server_.lock_);
  return appearance_;
}

void Panel::setAppearance(std::optional<std::string> name) {
  std::lock_guard guard(server_.lock_);
  appearance_ = std::move(name);
}

bool Panel::takesKeyboard() const {
  std::lock_guard guard(server_.lock_);
  return takesKeyboard_;
}

void Panel::setTakesKeyboard(bool takes) {
  bool lost = false;
  {
    std::lock_guard guard(server_.lock_);
    takesKeyboard_ = takes;
    // Giving up the keyboard gives up the key status too, but taking it does not make the panel
    // key; that needs makeKey.
    if (!takes) lost = loseKeyLocked();
  }
  if (lost) toldOfLosingKey();
}

bool Panel::isKey() const {
  std::lock_guard guard(server_.lock_);
  return key_;
}

bool Panel::loseKeyLocked() {
  // True only if the panel was key, so callers tell of a loss once and not on repeated calls.
  const bool was = key_;
  key_ = false;
  return was;
}

// Told once the lock is let go, so what the handlers do may touch panels again.
void Panel::toldOfLosingKey() {
  std::function<void()> told;
  {
    std::lock_guard guard(server_.lock_);
    // Copied, so a handler that replaces itself through setOnResignKey does not destroy the
    // function being run.
    told = onResignKey_;
  }
  server_.keyChanged();
  if (told) told();
}

bool Panel::makeKey() {
  // Holds the losing panels until they have been told, since the server's own references are weak.
  std::vector<std::shared_ptr<Panel>> losers;
  {
    std::lock_guard guard(server_.lock_);
    if (!takesKeyboard_ || !visibleLocked()) return false;
    for (const auto& weak : server_.panels_)
      if (auto other = weak.lock(); other && other.get() != this && other->loseKeyLocked())
        losers.push_back(std::move(other));
    // Set in the same locked section that cleared the others, so no reader finds two key panels or
    // a gap between them.
    key_ = true;
  }
  for (const auto& other : losers) other->toldOfLosingKey();
  server_.keyChanged();
  return true;
}

void Panel::resignKey() {
  bool lost = false;
  {
    std::lock_guard guard(server_.lock_);
    lost = loseKeyLocked();
  }
  if (lost) toldOfLosingKey();
}

void Panel::setOnResignKey(std::function<void()> told) {
  std::lock_guard guard(server_.lock_);
  onResignKey_ = std::move(told);
}

void Panel::addChildWindow(platform::Panel& child) {
  auto& c = static_cast<Panel&>(child);
  std::lock_guard guard(server_.lock_);
  // A child has one parent at most. Erasing first also keeps a child added twice to the same
  // parent from being listed twice.
  if (c.parent_) std::erase(c.parent_->children_, &c);
  c.parent_ = this;
  children_.push_back(&c);
  c.shown_ = true;
  c.stampLocked();
  ++server_.counts_.attachments;
}

void Panel::removeChildWindow(platform::Panel& child) {
  auto& c = static_cast<Panel&>(child);
  std::lock_guard guard(server_.lock_);
  if (c.parent_ != this) return;
  std::erase(children_, &c);
  // The child's own shown flag is left alone, so its visibility no longer depends on this panel.
  c.parent_ = nullptr;
  ++server_.counts_.detachments;
}

platform::Panel* Panel::parentWindow() const {
  std::lock_guard guard(server_.lock_);
  return parent_;
}

bool Panel::takesPointerAt(Point p) const {
  std::lock_guard guard(server_.lock_);
  // Uses the frame at this moment of an animation, not its target. The far edges are excluded, so
  // of two panels that meet at x = 200 only the right one covers that point.
  const Rect f = frameLocked();
  return visibleLocked() && !style_.ignoresMouseEvents && p.x >= f.minX() && p.x < f.maxX() &&
         p.y >= f.minY() && p.y < f.maxY();
}

}  // namespace tavilune::platform::sim
