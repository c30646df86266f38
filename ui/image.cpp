/*
 * Holds a picture either as a Cairo surface or as a drawing that is replayed on a CairoCanvas.
 * Both come together in surface(), which returns a reference its caller must destroy; pngBytes and
 * platformImage get their pixels through it. decoded and platformImage convert between straight
 * RGBA bytes and Cairo's premultiplied ARGB words.
 */
#include "ui/image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "ui/cairo_canvas.h"

namespace tavilune::ui {

namespace {

// Takes over the caller's reference without adding one, so a surface that is only borrowed must be
// referenced first.
std::shared_ptr<cairo_surface_t> own(cairo_surface_t* s) {
  return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
}

}  // namespace

Image Image::drawn(Size size, Drawing drawing, bool isTemplate) {
  Image image;
  image.size_ = size;
  image.template_ = isTemplate;
  image.drawing_ = std::make_shared<const Drawing>(std::move(drawing));
  return image;
}

// The list starts empty and is shared by copies, so pixels drawn through one copy serve the
// others.
Image Image::kept(Size size, Drawing drawing) {
  Image image = drawn(size, std::move(drawing), false);
  image.kept_ = std::make_shared<std::vector<std::pair<double, std::shared_ptr<cairo_surface_t>>>>();
  return image;
}

Image Image::pixels(cairo_surface_t* surface, double scale) {
  Image image;
  image.pixels_ = own(surface);
  image.scale_ = scale;
  // Points are pixels divided by scale: 64 pixels at scale 2 are 32 points.
  image.size_ = {cairo_image_surface_get_width(surface) / scale,
                 cairo_image_surface_get_height(surface) / scale};
  return image;
}

std::optional<Image> Image::decoded(const platform::Image& image, double scale) {
  // Sizes are checked for being positive first, since a negative one would turn huge in the cast
  // to size_t.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return std::nullopt;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  // On failure Cairo returns an error surface, not null, and it still has to be destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return std::nullopt;
  }
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const std::uint8_t* in = image.rgba.data();
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by stride, which may be wider than the pixels in them.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x, in += 4) {
      const std::uint32_t a = in[3];
      // Cairo keeps colours multiplied by their opacity.
      auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      // A red of 200 at alpha 128 is stored as (200 * 128 + 127) / 255 = 100.
      row[x] = (a << 24) | (times(in[0]) << 16) | (times(in[1]) << 8) | times(in[2]);
    }
  }
  // Cairo must be told that its pixels were written directly, or it may go on using what it had
  // cached.
  cairo_surface_mark_dirty(s);
  return pixels(s, scale);
}

std::optional<Image> Image::png(const std::string& path, double scale) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return std::nullopt;
  }
  return pixels(s, scale);
}

Image Image::asTemplate(bool on) const {
  Image copy = *this;
  copy.template_ = on;
  return copy;
}

cairo_surface_t* Image::surface(double scale) const {
  // Stored pixels are handed out as they are; the scale asked for does not resample them.
  if (pixels_) return cairo_surface_reference(pixels_.get());
  if (kept_)
    for (const auto& [at, pixels] : *kept_)
      if (at == scale) return cairo_surface_reference(pixels.get());
  CairoCanvas canvas(size_, scale);
  if (drawing_ && *drawing_) (*drawing_)(canvas);
  // The list and the caller each get a reference of their own, so the pixels outlive the canvas.
  if (kept_) kept_->emplace_back(scale, own(cairo_surface_reference(canvas.surface())));
  return cairo_surface_reference(canvas.surface());
}

std::vector<std::uint8_t> Image::pngBytes(double scale) const {
  cairo_surface_t* s = surface(scale);
  std::vector<std::uint8_t> out = pngBytesOf(s);
  cairo_surface_destroy(s);
  return out;
}

platform::Image Image::platformImage(double scale) const {
  cairo_surface_t* s = surface(scale);
  cairo_surface_flush(s);
  platform::Image out;
  out.width = cairo_image_surface_get_width(s);
  out.height = cairo_image_surface_get_height(s);
  out.isTemplate = template_;
  out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Cairo keeps colours multiplied by their opacity; the platform does not.
      auto straight = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      // Undoes the multiplication: 100 at alpha 128 gives (100 * 255 + 64) / 128 = 199, so a round
      // trip can lose a step. Alpha 0 gives 0 instead of dividing by zero.
      out.rgba.push_back(straight((p >> 16) & 0xFF));
      out.rgba.push_back(straight((p >> 8) & 0xFF));
      out.rgba.push_back(straight(p & 0xFF));
      out.rgba.push_back(static_cast<std::uint8_t>(a));
    }
  }
  cairo_surface_destroy(s);
  return out;
}

}  // namespace tavilune::ui
