/*
 * Lays a rectangle behind the content and reads its colour from the environment when the body
 * runs.
 */
#include "paper/Theme/window_ground.h"

#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace {

struct Ground {
  ui::Node body(const ui::Environment& env) const {
    return ui::Fill(ui::Shape::rectangle(), paperOf(env).ground());
  }
  // Without data, all instances are equal.
  bool operator==(const Ground&) const { return true; }
};

}  // namespace

ui::Node WindowGround(ui::Node content) { return content.background(ui::view(Ground{})); }

}  // namespace tavilune::paper
