#include "platform/sim/panel.h"

#include <algorithm>

#include "platform/sim/windows.h"

namespace tavilune::platform::sim {

Panel::Panel(WindowServer& server, const PanelStyle& style, int64_t number)
    : server_(server), style_(style), number_(number) {}

// The server keeps panels weakly; a panel that goes leaves its family.
Panel::~Panel() {
  std::lock_guard guard(server_.lock_);
  if (parent_) std::erase(parent_->children_, this);
  for (Panel* child : children_) child->parent_ = nullptr;
}

Rect Panel::frame() const {
  std::lock_guard guard(server_.lock_);
  return frame_;
}

void Panel::setFrame(Rect frame, bool) {
  std::lock_guard guard(server_.lock_);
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
  stamp_ = ++server_.nextStamp_;
  for (Panel* child : children_) child->stampLocked();
}

void Panel::orderFront() {
  std::lock_guard guard(server_.lock_);
  shown_ = true;
  stampLocked();
}

void Panel::orderOut() {
  std::lock_guard guard(server_.lock_);
  shown_ = false;
  ++server_.counts_.orderedOut;
}

void Panel::addChildWindow(platform::Panel& child) {
  auto& c = static_cast<Panel&>(child);
  std::lock_guard guard(server_.lock_);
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
  c.parent_ = nullptr;
  ++server_.counts_.detachments;
}

platform::Panel* Panel::parentWindow() const {
  std::lock_guard guard(server_.lock_);
  return parent_;
}

bool Panel::takesPointerAt(Point p) const {
  std::lock_guard guard(server_.lock_);
  return visibleLocked() && !style_.ignoresMouseEvents && p.x >= frame_.minX() &&
         p.x < frame_.maxX() && p.y >= frame_.minY() && p.y < frame_.maxY();
}

}  // namespace tavilune::platform::sim
