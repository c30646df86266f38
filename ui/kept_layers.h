// Layers that depend on nothing but their key and size (a cap's face, a
// tag's ground, a key's skirt with its shadows), drawn once as a picture
// and painted again at whole device pixels, so twenty marks blur their
// shadows once. A view that only moves from frame to frame (a card of the
// pile while it is pulled) is kept the same way, found by its value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "ui/environment.h"
#include "ui/layout.h"
#include "ui/node.h"
#include "ui/render.h"
#include "ui/text.h"

namespace tavilune::ui {

// `layers` fill the room they are given; `reach` is how far beyond it they
// draw. The key must name everything the layers are made from but the size.
Node keptLayers(const std::string& key, Node layers, EdgeInsets reach);

namespace kept_views {

// A name no other kept view has had in this process.
std::string freshName();

// The views kept on one drawing thread, the most recently drawn first: each
// value with the environment, size and measurer it was drawn with, under a
// name of its own. A measurer is told apart by its serial.
template <class V>
class Names {
 public:
  const std::string& of(const V& view, const Environment& env, Size size, const TextMeasurer& measurer) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->size == size && it->measurer == measurer.serial() && it->view == view && it->env == env) {
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().name;
      }
    }
    entries_.push_front({view, env, size, measurer.serial(), freshName()});
    if (entries_.size() > kMost) entries_.pop_back();
    return entries_.front().name;
  }

  static Names& onThisThread() {
    thread_local Names names;
    return names;
  }

 private:
  // About the cards a few screens of the pile show.
  static constexpr std::size_t kMost = 64;
  struct Entry {
    V view;
    Environment env;
    Size size;
    std::uint64_t measurer;
    std::string name;
  };
  std::list<Entry> entries_;
};

}  // namespace kept_views

// Lets go of the pictures kept on this thread for the kept view `name` (at
// every place within a device pixel), which no frame will draw again.
void forgetKeptView(const std::string& name);

// `view` drawn in the room it is given as one picture, made once for each
// value, environment, size, scale and place within a device pixel and then
// painted from what was kept: a view that only moves costs a copy of its
// pixels. Laid out by `measurer` when its picture is made (the view lays
// itself out again only then); `reach` is how far beyond its room it draws.
// What it draws must depend only on its value and environment, be drawn in
// normal blending and hold no platform view. `V` needs operator==.
template <class V>
Node keptView(V view, EdgeInsets reach, const TextMeasurer& measurer) {
  return CanvasNode([view = std::move(view), reach, &measurer](Canvas& c, Size size, const Environment& env) {
    const Rect bounds = Rect{0, 0, size.width, size.height}.inset({-reach.top, -reach.leading, -reach.bottom, -reach.trailing});
    const std::string& name = kept_views::Names<V>::onThisThread().of(view, env, size, measurer);
    c.keptDrawing(name, bounds, [&](Canvas& k) { draw(layout(ui::view(view), env, size, measurer), k); });
  });
}

}  // namespace tavilune::ui
