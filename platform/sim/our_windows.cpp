/*
 * Keeps our windows in front-to-back order and answers from that list which are visible and which
 * is key. Windows are held weakly: their users own them, and a walk over the list skips those that
 * have gone. The key flag lives in each window, while the workspace is told only whether one of
 * ours is key. Frames pass through the preferences as text.
 */
#include "platform/sim/our_windows.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tavilune::platform::sim {

std::shared_ptr<platform::TitledWindow> OurWindows::makeWindow(const WindowStyle& style, const Rect& content) {
  auto window = std::make_shared<Window>(*this, style, style.frameForContent(content));
  std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
  // A new window joins at the back; toFront is what moves it forward.
  windows_.push_back(window);
  return window;
}

std::string OurWindows::frameKey(std::string_view autosaveName) {
  return "Window Frame " + std::string(autosaveName);
}

std::optional<Rect> OurWindows::keptFrame(std::string_view autosaveName) const {
  const auto text = defaults_.string(frameKey(autosaveName));
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  Rect r;
  if (!(in >> r.x >> r.y >> r.width >> r.height)) return std::nullopt;
  in >> std::ws;
  const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
  // The whole text must have been read: "300 120 470 610 9" leaves the 9 behind and is refused,
  // while trailing white space is not.
  if (!in.eof() || !finite || r.width <= 0 || r.height <= 0) return std::nullopt;
  return r;
}

void OurWindows::keepFrame(std::string_view autosaveName, const Rect& frame) {
  std::ostringstream out;
  // Seventeen significant digits are enough for a double to read back as exactly the same number.
  out.precision(17);
  out << frame.x << ' ' << frame.y << ' ' << frame.width << ' ' << frame.height;
  const std::string key = frameKey(autosaveName);
  // Written only when it changed: each write tells the preferences' observers.
  if (defaults_.string(key) != out.str()) defaults_.setString(key, out.str());
}

std::vector<std::shared_ptr<Window>> OurWindows::alive() const {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& weak : windows_)
    if (auto w = weak.lock()) out.push_back(std::move(w));
  return out;
}

std::vector<std::shared_ptr<platform::TitledWindow>> OurWindows::visibleWindows() const {
  std::vector<std::shared_ptr<platform::TitledWindow>> out;
  for (auto& w : alive())
    if (w->isVisible()) out.push_back(std::move(w));
  return out;
}

std::shared_ptr<Window> OurWindows::named(std::string_view title) const {
  for (auto& w : alive())
    if (w->isVisible() && w->title() == title) return w;
  return nullptr;
}

std::shared_ptr<Window> OurWindows::keyWindow() const {
  for (auto& w : alive())
    if (w->isKey()) return w;
  return nullptr;
}

void OurWindows::toFront(Window& window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& weak) { return weak.lock().get() == &window; });
  if (it == windows_.end()) return;
  // Only the windows ahead of this one shift: moving c forward in a, b, c, d gives c, a, b, d.
  std::rotate(windows_.begin(), it, it + 1);
}

void OurWindows::makeKey(Window& window) {
  // Setting and clearing in one pass keeps at most one window key.
  for (auto& w : alive()) w->key_ = w.get() == &window;
  workspace_.setOwnWindowKey(true);
}

void OurWindows::resignKey(Window& window) {
  window.key_ = false;
  workspace_.setOwnWindowKey(false);
}

void OurWindows::passKeyOn(const Window& closed) {
  // The frontmost other window that can take the keyboard takes it.
  for (auto& w : alive()) {
    // The closing window is left out by address, whatever its visibility says at this moment.
    if (w.get() != &closed && w->isVisible() && w->style().canBecomeKey) {
      makeKey(*w);
      return;
    }
  }
}

Rect OurWindows::mainVisibleArea() const {
  const auto displays = screens_.activeDisplays();
  if (!displays || displays->empty()) return {0, 0, 0, 0};
  // Global coordinates grow upwards from the bottom of the menu-bar display.
  const double top = displays->front().frame.maxY();
  const auto main = std::find_if(displays->begin(), displays->end(), [](const Display& d) { return d.isMain; });
  const Rect v = (main != displays->end() ? *main : displays->front()).visible;
  // The upper edge in y-up coordinates becomes the y-down origin: with the menu-bar display's top
  // at 900, an area reaching up to 700 starts at 200.
  return {v.x, top - v.maxY(), v.width, v.height};
}

}  // namespace tavilune::platform::sim
