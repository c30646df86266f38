// Thumbnails through GdkPixbuf's progressive loader. The loader tells the
// image's declared size before it decodes anything; that is where an image
// too large to decode is refused, and where the loader is asked for the small
// size (JPEG then decodes at a fraction of its size).
#include "platform/sim/image_source.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tavilune::platform::sim {
namespace {

struct Sizing {
  int32_t maxPixelSize = 0;
  bool refused = false;
};

// The size that fits a square of `maxPixelSize`, never larger than the image.
std::pair<int, int> fitting(int width, int height, int32_t maxPixelSize) {
  const int longer = std::max(width, height);
  if (longer <= maxPixelSize) return {width, height};
  const double scale = static_cast<double>(maxPixelSize) / longer;
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* sizing = static_cast<Sizing*>(data);
  const bool tooLarge =
      width <= 0 || height <= 0 ||
      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) >
          platform::ImageSource::maxDecodedPixels;
  if (tooLarge) {
    sizing->refused = true;
    // A size of zero tells the loader to stop before it allocates the image.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  const auto [w, h] = fitting(width, height, sizing->maxPixelSize);
  gdk_pixbuf_loader_set_size(loader, w, h);
}

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using LoaderRef = std::unique_ptr<GdkPixbufLoader, Unref>;
using PixbufRef = std::unique_ptr<GdkPixbuf, Unref>;

// The loader's first image, or none; the loader is always closed.
PixbufRef decoded(std::span<const uint8_t> data, Sizing& sizing) {
  LoaderRef loader(gdk_pixbuf_loader_new());
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(onSizePrepared), &sizing);
  GError* error = nullptr;
  bool read = gdk_pixbuf_loader_write(loader.get(), data.data(), data.size(), &error);
  g_clear_error(&error);
  read = gdk_pixbuf_loader_close(loader.get(), &error) && read;
  g_clear_error(&error);
  if (!read || sizing.refused) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (pixbuf == nullptr) return nullptr;
  return PixbufRef(GDK_PIXBUF(g_object_ref(pixbuf)));
}

Image imageOf(GdkPixbuf* pixbuf) {
  PixbufRef withAlpha(gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0));
  Image bitmap;
  bitmap.width = gdk_pixbuf_get_width(withAlpha.get());
  bitmap.height = gdk_pixbuf_get_height(withAlpha.get());
  bitmap.pointWidth = bitmap.width;
  bitmap.pointHeight = bitmap.height;
  const int stride = gdk_pixbuf_get_rowstride(withAlpha.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(withAlpha.get());
  const auto row = static_cast<std::size_t>(bitmap.width) * 4;
  bitmap.rgba.resize(row * static_cast<std::size_t>(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    std::memcpy(bitmap.rgba.data() + row * static_cast<std::size_t>(y),
                pixels + static_cast<std::ptrdiff_t>(stride) * y, row);
  }
  return bitmap;
}

}  // namespace

std::optional<Image> ImageSource::thumbnail(std::span<const uint8_t> data,
                                            int32_t maxPixelSize) const {
  if (data.empty() || maxPixelSize <= 0) return std::nullopt;
  Sizing sizing{.maxPixelSize = maxPixelSize};
  PixbufRef pixbuf = decoded(data, sizing);
  if (!pixbuf) return std::nullopt;
  PixbufRef turned(gdk_pixbuf_apply_embedded_orientation(pixbuf.get()));
  if (!turned) return std::nullopt;
  // A loader that cannot decode small is scaled afterwards.
  const int width = gdk_pixbuf_get_width(turned.get());
  const int height = gdk_pixbuf_get_height(turned.get());
  if (std::max(width, height) > maxPixelSize) {
    const auto [w, h] = fitting(width, height, maxPixelSize);
    turned.reset(gdk_pixbuf_scale_simple(turned.get(), w, h, GDK_INTERP_BILINEAR));
    if (!turned) return std::nullopt;
  }
  return imageOf(turned.get());
}

}  // namespace tavilune::platform::sim
