// Layers that depend on nothing but their key and size (a cap's face, a
// tag's ground, a key's skirt with its shadows), drawn once as a picture
// and painted again at whole device pixels, so twenty marks blur their
// shadows once.
#pragma once

#include <string>

#include "ui/node.h"

namespace tavilune::ui {

// `layers` fill the room they are given; `reach` is how far beyond it they
// draw. The key must name everything the layers are made from but the size.
Node keptLayers(const std::string& key, Node layers, EdgeInsets reach);

}  // namespace tavilune::ui
