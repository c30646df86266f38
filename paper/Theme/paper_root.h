// The top of every screen: installs the Paper of the current colour scheme
// and the screens' text colour.
#pragma once

#include "ui/node.h"

namespace tavilune::paper {

// The content with the Paper of the environment's scheme and its ink as the
// foreground colour. Texts set their own 13-point size and tabular digits.
ui::Node PaperRoot(ui::Node content);

}  // namespace tavilune::paper
