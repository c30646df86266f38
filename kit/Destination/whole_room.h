// The frame of an overlay's drawing: all the room offered, the content at the
// top leading corner, where the coordinates of its marks start.
#pragma once

#include "ui/node.h"

namespace tavilune::kit {

inline ui::node::FlexFrame wholeRoom() {
  ui::node::FlexFrame all;
  all.maxWidth = ui::kInfinity;
  all.maxHeight = ui::kInfinity;
  all.alignment = ui::Alignment::topLeading();
  return all;
}

}  // namespace tavilune::kit
