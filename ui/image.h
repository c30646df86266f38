// Pictures: pixels decoded or drawn, or a drawing made on demand at the
// resolution of whatever shows it. A template image has no colour of its
// own: its shape is drawn in the foreground colour.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "ui/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tavilune::ui {

class Canvas;

class Image {
 public:
  using Drawing = std::function<void(Canvas&)>;

  // A drawing in a size × size (points) y-down box, replayed at each use.
  static Image drawn(Size size, Drawing drawing, bool isTemplate);
  // A drawing made once at each scale it is shown at and kept as pixels
  // for as long as the image (or a copy of it) lives.
  static Image kept(Size size, Drawing drawing);
  // Premultiplied ARGB pixels at `scale` pixels per point; owns the surface.
  static Image pixels(cairo_surface_t* surface, double scale);
  // The platform's picture (straight RGBA rows) as pixels at `scale`; none
  // when its rows do not hold its size.
  static std::optional<Image> decoded(const platform::Image& image, double scale);
  // A PNG file's pixels at `scale`; none when it cannot be read.
  static std::optional<Image> png(const std::string& path, double scale);

  Size size() const { return size_; }
  bool isTemplate() const { return template_; }
  Image asTemplate(bool on) const;

  // The image as pixels at `scale` (a drawn image is drawn now).
  cairo_surface_t* surface(double scale) const;
  // PNG bytes at `scale`, for screenshots.
  std::vector<std::uint8_t> pngBytes(double scale) const;
  // The platform's picture at `scale`: straight RGBA rows, the template flag kept
  // (what the status item shows).
  platform::Image platformImage(double scale) const;

  const Drawing* drawing() const { return drawing_.get(); }
  // Two images are equal when they share their picture.
  friend bool operator==(const Image& a, const Image& b) {
    return a.size_ == b.size_ && a.template_ == b.template_ && a.drawing_ == b.drawing_ &&
           a.pixels_ == b.pixels_;
  }

 private:
  Size size_;
  bool template_ = false;
  std::shared_ptr<const Drawing> drawing_;
  std::shared_ptr<cairo_surface_t> pixels_;
  double scale_ = 1;
  // A kept drawing's pixels by scale, shared by its copies.
  std::shared_ptr<std::vector<std::pair<double, std::shared_ptr<cairo_surface_t>>>> kept_;
};

}  // namespace tavilune::ui
