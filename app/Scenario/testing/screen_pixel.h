// A pixel of a scenario's picture of the screen, read back from its PNG
// bytes, for tests that look at what the screen showed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace tavilune::app::scenario {

struct ScreenPixel {
  int red = 0, green = 0, blue = 0, alpha = 0;
  friend bool operator==(const ScreenPixel&, const ScreenPixel&) = default;
};

// The pixel at (x, y) of the PNG, counted in its own pixels from the top-left; none
// when the bytes are no PNG or the point lies outside.
inline std::optional<ScreenPixel> pixelOfPng(const std::vector<uint8_t>& png, int x, int y) {
  struct Reading {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
  } reading{&png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reading*>(closure);
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reading);
  std::optional<ScreenPixel> found;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(surface) && y < cairo_image_surface_get_height(surface)) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
    found = ScreenPixel{.red = static_cast<int>((pixel >> 16) & 0xff),
                        .green = static_cast<int>((pixel >> 8) & 0xff),
                        .blue = static_cast<int>(pixel & 0xff),
                        .alpha = static_cast<int>(pixel >> 24)};
  }
  cairo_surface_destroy(surface);
  return found;
}

}  // namespace tavilune::app::scenario
