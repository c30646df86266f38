#include "platform/sim/window.h"

#include <algorithm>

#include "platform/text_field.h"

namespace tavilune::platform::sim {

namespace {

bool inside(const Rect& r, Point p) { return p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY(); }

View* deepest(View& view, Point p) {
  if (view.hidden) return nullptr;
  const auto& subs = view.subviews();
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (View* found = deepest(**it, p)) return found;
  return inside(view.frame, p) ? &view : nullptr;
}

}  // namespace

View* Window::viewAt(Point point) {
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

void Window::type(std::string_view text) {
  View* responder = firstResponder();
  if (!responder) return;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    responder->keyDown(KeyPress{KeyPress::Named::None, text.substr(i, n)});
    i += n;
  }
}

bool Window::press(KeyPress::Named key) {
  View* responder = firstResponder();
  return responder && responder->keyDown(KeyPress{key, {}});
}

}  // namespace tavilune::platform::sim
