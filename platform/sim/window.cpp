/*
 * Plays the part of a window and of the person using it. Pointer input is resolved by a search of
 * the view tree, while keys go to the first responder or through `sendKey`. A frame move stores
 * only its two ends, start time and length, and `frame` works out the position whenever it is
 * asked. Key status, stacking order and kept frames are handed to the owner when there is one;
 * without it the window changes its own flags.
 */
#include "platform/sim/window.h"

#include <algorithm>

#include "platform/sim/our_windows.h"

#include "platform/pointer_events.h"
#include "platform/text_field.h"

namespace tavilune::platform::sim {

namespace {

// The far edges are excluded, so of two views that meet at x = 10 only the right one holds that
// point.
bool inside(const Rect& r, Point p) { return p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY(); }

View* deepest(View& view, Point p) {
  if (view.hidden) return nullptr;
  const auto& subs = view.subviews();
  // Children are tried before the view's own frame, so a child reaching outside its parent is
  // still found. The point is passed down unconverted, which means frames at every depth are read
  // in the same coordinates.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (View* found = deepest(**it, p)) return found;
  return inside(view.frame, p) ? &view : nullptr;
}

}  // namespace

View* Window::viewAt(Point point) {
  // Starts below the content view, so a point on bare content finds nothing.
  for (auto it = contentView().subviews().rbegin(); it != contentView().subviews().rend(); ++it)
    if (View* found = deepest(**it, point)) return found;
  return nullptr;
}

View* Window::click(Point point) {
  View* view = viewAt(point);
  if (!view || (!isKey() && !view->acceptsFirstMouse())) return nullptr;
  view->mouseDown(point);
  return view;
}

bool Window::scroll(Point point, double dx, double dy, bool precise) {
  for (View* view = viewAt(point); view; view = view->superview())
    if (PointerResponder* r = view->pointerResponder()) {
      MouseEvent e{.type = MouseEvent::Type::scrollWheel, .location = point};
      e.scrollingDeltaX = dx;
      e.scrollingDeltaY = dy;
      e.hasPreciseScrollingDeltas = precise;
      r->scrollWheel(e);
      return true;
    }
  return false;
}

void Window::type(std::string_view text) {
  View* responder = firstResponder();
  if (!responder) return;
  for (std::size_t i = 0; i < text.size();) {
    // The length is cut to what is left, so a character broken off at the end of the text is still
    // sent as one shorter key.
    const std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    // Goes straight to the responder, without the `sendKey` path that `pressKey` takes.
    responder->keyDown(KeyPress{KeyPress::Named::None, text.substr(i, n)});
    i += n;
  }
}

bool Window::press(KeyPress::Named key) { return pressKey(KeyPress{key, {}}); }

bool Window::pressKey(uint16_t keyCode, uint8_t modifiers, std::string_view characters) {
  return pressKey(KeyPress{KeyPress::Named::None, characters, keyCode, modifiers});
}

bool Window::pressKey(const KeyPress& key) { return sendKey(*this, key); }

namespace {

// The animator's pace: slow at both ends.
double easeInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) / 2; }

double between(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

Window::Window(OurWindows& owner, const WindowStyle& style, const Rect& frame)
    : owner_(&owner), key_(false), style_(style), from_(frame), to_(frame) {}

double Window::now() const { return owner_ ? owner_->clock_.uptimeSeconds() : 0; }

SystemColor Window::backgroundColor() const {
  if (!background_) return {1, 1, 1, 1};
  return background_(owner_ ? owner_->appearance_.current() : AppearanceSource::standard());
}

Rect Window::frame() const {
  if (moveSeconds_ <= 0) return to_;
  // A move of x from 0 to 100 over 0.2 s, asked at 0.05 s, has t = 0.25, which eases to 0.0625 and
  // gives x = 6.25.
  const double t = std::clamp((now() - moveStart_) / moveSeconds_, 0.0, 1.0);
  if (t >= 1) return to_;
  const double e = easeInOut(t);
  return {between(from_.x, to_.x, e), between(from_.y, to_.y, e), between(from_.width, to_.width, e),
          between(from_.height, to_.height, e)};
}

void Window::setFrame(const Rect& frame, bool animate) {
  const bool animated = animate && owner_;
  // Must be read before the fields below change, because `frame` computes from them; a move that
  // interrupts another then starts where the window is at that moment.
  from_ = this->frame();
  to_ = frame;
  moveStart_ = now();
  moveSeconds_ = animated ? frameAnimationSeconds : 0;
  frameChanges_.push_back({frame, animated});
  // Keeps the destination, not a position on the way there.
  if (owner_ && !autosaveName_.empty()) owner_->keepFrame(autosaveName_, to_);
}

void Window::setFrameAutosaveName(std::string name) {
  autosaveName_ = std::move(name);
  if (!owner_ || autosaveName_.empty()) return;
  if (const auto kept = owner_->keptFrame(autosaveName_)) {
    // Applying a kept frame is an ordinary `setFrame`, so it also appears in `frameChanges`.
    setFrame(*kept, false);
  } else {
    owner_->keepFrame(autosaveName_, to_);
  }
}

void Window::center() {
  if (!owner_) return;
  const Rect area = owner_->mainVisibleArea();
  // Uses the target size, so centring during a move does not freeze a half-way size. In an area
  // 1000 wide at x = 0, a window 400 wide lands at x = 300.
  const Rect f = to_;
  setFrame({area.x + (area.width - f.width) / 2, area.y + (area.height - f.height) / 2, f.width, f.height}, false);
}

void Window::orderFront() {
  visible_ = true;
  if (owner_) owner_->toFront(*this);
}

void Window::makeKeyAndOrderFront() {
  orderFront();
  if (!style_.canBecomeKey) return;
  if (owner_) {
    owner_->makeKey(*this);
  } else {
    key_ = true;
  }
}

void Window::orderOut() {
  visible_ = false;
  if (!key_) return;
  if (owner_) {
    owner_->resignKey(*this);
  } else {
    key_ = false;
  }
}

void Window::close() {
  // The callback runs while the window still has its visibility and key status.
  if (willClose_) willClose_();
  // Read before `orderOut`, which gives up key status; otherwise the owner would not be asked to
  // pass it on.
  const bool wasKey = key_;
  orderOut();
  if (wasKey && owner_) owner_->passKeyOn(*this);
}

bool Window::clickCloseButton() {
  if (!style_.closable || !visible_) return false;
  close();
  return true;
}

}  // namespace tavilune::platform::sim
