// Thumbnails through GdkPixbuf's progressive loader, made for the declared
// type alone: the bytes never choose another decoder. The header's declared
// size is read first, as some loaders allocate the whole image before they
// tell its size, and so is the coding (a JPEG's frame kind), as a decoder
// may never end on a coding it reads badly. The loader's own size callback
// refuses again, and asks for the small size (JPEG then decodes at a
// fraction of its size). A JPEG whose
// EXIF block holds a preview at least as large as asked, of the photo's
// shape, is shown by that preview and the photo itself is not decoded.
#include "platform/sim/image_source.h"

#include "platform/sim/gobject_ref.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sim/exif_preview.h"
#include "platform/sim/picture_header.h"

namespace tavilune::platform::sim {
namespace {

struct Format {
  std::string_view typeIdentifier;
  PictureType type;
  const char* loader;  // GdkPixbuf's name for it
};

// Raster formats only: a drawing (SVG, PDF) is never decoded for a copied
// picture, as rendering one can take seconds.
constexpr Format kFormats[] = {
    {"public.png", PictureType::Png, "png"},
    {"public.jpeg", PictureType::Jpeg, "jpeg"},
    {"com.compuserve.gif", PictureType::Gif, "gif"},
    {"com.microsoft.bmp", PictureType::Bmp, "bmp"},
    {"public.tiff", PictureType::Tiff, "tiff"},
};

const Format* formatOf(std::string_view typeIdentifier) {
  for (const Format& format : kFormats) {
    if (format.typeIdentifier == typeIdentifier) return &format;
  }
  return nullptr;
}

bool tooLarge(uint64_t width, uint64_t height) {
  return width == 0 || height == 0 || width * height > platform::ImageSource::maxDecodedPixels;
}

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
  if (width <= 0 || height <= 0 ||
      tooLarge(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
    sizing->refused = true;
    // A size of zero tells the loader to stop before it allocates the image.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  const auto [w, h] = fitting(width, height, sizing->maxPixelSize);
  gdk_pixbuf_loader_set_size(loader, w, h);
}

using LoaderRef = GObjectRef<GdkPixbufLoader>;
using PixbufRef = GObjectRef<GdkPixbuf>;

// The loader's first image, or none; the loader is always closed.
PixbufRef decoded(std::span<const uint8_t> data, const Format& format, Sizing& sizing) {
  LoaderRef loader(gdk_pixbuf_loader_new_with_type(format.loader, nullptr));
  if (!loader) return nullptr;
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

// Decodes a picture whose header was checked, turns it as `orientation`
// says when the data carries none of its own, and fits it to the square.
std::optional<Image> fitted(std::span<const uint8_t> data, const Format& format,
                            int32_t maxPixelSize, uint16_t orientation) {
  Sizing sizing{.maxPixelSize = maxPixelSize};
  PixbufRef pixbuf = decoded(data, format, sizing);
  if (!pixbuf) return std::nullopt;
  if (orientation != 1 && gdk_pixbuf_get_option(pixbuf.get(), "orientation") == nullptr) {
    gdk_pixbuf_set_option(pixbuf.get(), "orientation", std::to_string(orientation).c_str());
  }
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

bool checked(std::span<const uint8_t> data, PictureType type, const std::optional<DeclaredSize>& size) {
  return size && !tooLarge(size->width, size->height) && couldHold(data.size(), type, *size) &&
         decodableCoding(data, type);
}

// The photo's embedded preview, when it can stand for the photo at this
// size: never enlarged, and of the photo's shape within a pixel's rounding.
std::optional<ExifPreview> usablePreview(std::span<const uint8_t> photo, DeclaredSize photoSize,
                                         int32_t maxPixelSize) {
  auto preview = exifPreview(photo);
  if (!preview) return std::nullopt;
  const auto size = declaredSize(preview->jpeg, PictureType::Jpeg);
  if (!checked(preview->jpeg, PictureType::Jpeg, size)) return std::nullopt;
  if (std::max(size->width, size->height) < static_cast<uint32_t>(maxPixelSize)) return std::nullopt;
  // Width over height the same: the cross products differ by less than one
  // preview pixel's worth of the photo.
  const uint64_t across = uint64_t{size->width} * photoSize.height;
  const uint64_t down = uint64_t{size->height} * photoSize.width;
  const uint64_t slack = std::max(photoSize.width, photoSize.height);
  if ((across > down ? across - down : down - across) > slack) return std::nullopt;
  return preview;
}

}  // namespace

std::optional<Image> ImageSource::thumbnail(std::span<const uint8_t> data,
                                            std::string_view typeIdentifier,
                                            int32_t maxPixelSize) const {
  if (data.empty() || maxPixelSize <= 0) return std::nullopt;
  const Format* format = formatOf(typeIdentifier);
  if (format == nullptr) return std::nullopt;
  const std::optional<DeclaredSize> declared = declaredSize(data, format->type);
  if (!checked(data, format->type, declared)) return std::nullopt;
  if (format->type == PictureType::Jpeg) {
    if (const auto preview = usablePreview(data, *declared, maxPixelSize)) {
      if (auto image = fitted(preview->jpeg, *format, maxPixelSize, preview->orientation)) return image;
    }
  }
  return fitted(data, *format, maxPixelSize, 1);
}

}  // namespace tavilune::platform::sim
