/*
 * Builds each icon as a square with the same value in all four channels, so icons differ by
 * nothing but the name made from the path or type.
 */
#include "platform/sim/icons.h"

#include <string>

namespace tavilune::platform::sim {
namespace {

Image namedSquare(std::string name) {
  Image image;
  image.width = Icons::pixelSide;
  image.height = Icons::pixelSide;
  // Four bytes a pixel: 64 × 64 × 4 = 16384.
  image.rgba.assign(static_cast<std::size_t>(Icons::pixelSide) * Icons::pixelSide * 4, 0xC0);
  image.pointWidth = Icons::pixelSide / 2.0;
  image.pointHeight = Icons::pixelSide / 2.0;
  image.name = std::move(name);
  return image;
}

}  // namespace

Image Icons::iconForFile(std::string_view path) const {
  return namedSquare("icon of file " + std::string(path));
}

Image Icons::iconForType(std::string_view type) const {
  return namedSquare("icon of type " + std::string(type));
}

}  // namespace tavilune::platform::sim
