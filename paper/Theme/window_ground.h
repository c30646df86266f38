// The window's ground behind a screen's whole content, the same colour as
// the window's own background.
#pragma once

#include "ui/node.h"

namespace tavilune::paper {

ui::Node WindowGround(ui::Node content);

}  // namespace tavilune::paper
