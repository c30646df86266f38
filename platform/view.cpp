/*
 * Keeps a tree of views tied to its window and passes input along it. A change to the tree sets
 * parents, carries the window pointer down to every descendant, and then clears a first responder
 * that ended up outside the window. Actions and keys start at the first responder and climb the
 * parent pointers until a view takes them.
 */
#include "platform/view.h"

#include <algorithm>

namespace tavilune::platform {

void View::addSubview(std::shared_ptr<View> view) {
  view->parent_ = this;
  // The parent is already set, so `movedToWindow` can look up the tree, but the view joins
  // `subviews_` only afterwards.
  view->attach(window_);
  subviews_.push_back(std::move(view));
}

void View::removeAllSubviews() {
  // Kept until the first responder is settled: it may be one of them.
  const std::vector<std::shared_ptr<View>> removed = std::move(subviews_);
  subviews_.clear();
  for (const auto& v : removed) {
    v->parent_ = nullptr;
    v->attach(nullptr);
  }
  // A first responder taken out of the window gives the keyboard back.
  if (window_ && window_->firstResponder() && window_->firstResponder()->window() != window_)
    window_->makeFirstResponder(nullptr);
}

bool View::isHiddenOrHasHiddenAncestor() const {
  for (const View* v = this; v; v = v->parent_)
    if (v->hidden) return true;
  return false;
}

void View::setSubviews(std::vector<std::shared_ptr<View>> views) {
  for (const auto& v : subviews_) {
    if (std::find(views.begin(), views.end(), v) != views.end()) continue;
    v->parent_ = nullptr;
    v->attach(nullptr);
  }
  // Holds the dropped views until the function returns, so that the first responder checked below
  // is still alive when it is told it resigned.
  const std::vector<std::shared_ptr<View>> before = std::move(subviews_);
  subviews_.clear();
  for (auto& v : views) {
    const bool stays = std::find(before.begin(), before.end(), v) != before.end();
    v->parent_ = this;
    if (!stays) v->attach(window_);
    subviews_.push_back(std::move(v));
  }
  if (window_ && window_->firstResponder() && window_->firstResponder()->window() != window_)
    window_->makeFirstResponder(nullptr);
}

void View::attach(Window* window) {
  const bool moved = window_ != window;
  window_ = window;
  // Descendants are attached first, so each hears `movedToWindow` before the view that holds it.
  for (auto& v : subviews_) v->attach(window);
  if (moved) movedToWindow();
}

Window::Window() : content_(std::make_shared<View>()) { content_->attach(this); }

void Window::setContentView(std::shared_ptr<View> view) {
  // Resigns while the old content is still attached, and before the window lets go of it.
  if (firstResponder_) makeFirstResponder(nullptr);
  content_->attach(nullptr);
  content_ = std::move(view);
  content_->attach(this);
}

bool Window::makeFirstResponder(View* view) {
  if (view == firstResponder_) return true;
  if (view && (view->window() != this || !view->acceptsFirstResponder() || view->isHiddenOrHasHiddenAncestor()))
    return false;
  View* previous = firstResponder_;
  // Changed before either view is told, so both callbacks already see the new first responder.
  firstResponder_ = view;
  if (previous) previous->resignedFirstResponder();
  if (view) view->becameFirstResponder();
  return true;
}

bool sendAction(Window& window, EditAction action) {
  for (View* view = window.firstResponder(); view; view = view->superview())
    if (view->perform(action)) return true;
  return false;
}

bool sendKey(Window& window, const KeyPress& key) {
  View* responder = window.firstResponder();
  if (!responder) return false;
  if ((key.modifiers & KeyPress::command) && responder->performKeyEquivalent(key)) return true;
  // The view may have given up the keyboard while taking the equivalent.
  for (View* view = window.firstResponder(); view; view = view->superview())
    if (view->keyDown(key)) return true;
  return false;
}

}  // namespace tavilune::platform
