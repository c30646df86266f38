#include "ui/banded_png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "ui/kept_coverage.h"
#include "ui/picture_pool.h"

namespace tavilune::ui {
namespace {

// libpng reports its errors by a long jump: each call it may fail in stands
// alone behind its own `setjmp`, with nothing to unwind in between.
void quietly(png_structp, png_const_charp) {}

void appendTo(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

void nothingToFlush(png_structp) {}

bool begin(png_structp png, png_infop info, int width, int height, bool opaque) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A white background, as Cairo's writer names.
  png_color_16 white{};
  white.red = white.green = white.blue = white.gray = 0xff;
  png_set_bKGD(png, info, &white);
  png_write_info(png, info);
  return true;
}

bool writeRow(png_structp png, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_row(png, row);
  return true;
}

bool finish(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

// One row of premultiplied ARGB as the PNG holds it: RGB where the picture
// is opaque, else un-premultiplied RGBA, rounded as Cairo rounds. False when
// an opaque row meets a pixel that is not.
bool convert(const std::uint8_t* from, int width, bool opaque, std::uint8_t* to) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, from + 4 * x, sizeof pixel);
    const std::uint32_t alpha = pixel >> 24, r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    if (opaque) {
      if (alpha != 0xff) return false;
      to[0] = static_cast<std::uint8_t>(r), to[1] = static_cast<std::uint8_t>(g), to[2] = static_cast<std::uint8_t>(b);
      to += 3;
    } else if (alpha == 0) {
      to[0] = to[1] = to[2] = to[3] = 0;
      to += 4;
    } else {
      to[0] = static_cast<std::uint8_t>((r * 255 + alpha / 2) / alpha);
      to[1] = static_cast<std::uint8_t>((g * 255 + alpha / 2) / alpha);
      to[2] = static_cast<std::uint8_t>((b * 255 + alpha / 2) / alpha);
      to[3] = static_cast<std::uint8_t>(alpha);
      to += 4;
    }
  }
  return true;
}

// libpng's writer and its header, gone with it.
struct Encoder {
  Encoder()
      : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietly, quietly)),
        info(png ? png_create_info_struct(png) : nullptr) {}
  ~Encoder() { png_destroy_write_struct(&png, &info); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  png_structp png;
  png_infop info;
};

enum class Written { whole, notOpaque, failed };

Written write(Size size, double scale, const std::function<void(CairoCanvas&)>& draw, int bandRows, bool opaque,
              std::vector<std::uint8_t>& out) {
  out.clear();
  const int width = CairoCanvas::pixelsFor(size.width, scale), height = CairoCanvas::pixelsFor(size.height, scale);
  Encoder encoder;
  png_structp png = encoder.png;
  png_infop info = encoder.info;
  if (!png || !info) return Written::failed;
  png_set_write_fn(png, &out, appendTo, nothingToFlush);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (opaque ? 3 : 4));
  Written result = begin(png, info, width, height, opaque) ? Written::whole : Written::failed;
  // Every band shares one text context, so its texts are laid out once.
  const auto text = std::make_shared<CanvasText>();
  for (int first = 0; result == Written::whole && first < height; first += bandRows) {
    {
      const CairoCanvas::Rows drawn = CairoCanvas::withSeams({first, bandRows}, height);
      CairoCanvas band(size, scale, drawn, text);
      draw(band);
      cairo_surface_t* surface = band.surface();
      cairo_surface_flush(surface);
      const std::uint8_t* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      const int last = std::min(height, first + bandRows) - drawn.first;
      for (int y = first - drawn.first; result == Written::whole && y < last; ++y) {
        if (!convert(data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y), width, opaque, row.data()))
          result = Written::notOpaque;
        else if (!writeRow(png, row.data()))
          result = Written::failed;
      }
    }
    // The next band draws other rows of the same pictures: one taken back
    // from the pool is cleared whole, so all its pages would be held, where
    // a fresh one holds only the rows drawn.
    PicturePool::shared().releaseAll();
  }
  if (result == Written::whole && !finish(png, info)) result = Written::failed;
  return result;
}

}  // namespace

std::vector<std::uint8_t> bandedPng(Size size, double scale, const std::function<void(CairoCanvas&)>& draw,
                                    int bandRows) {
  bandRows = std::max(1, bandRows);
  std::vector<std::uint8_t> out;
  {
    // Drawn once: what its bands keep is the picture's alone.
    const KeptCoverage::ForOnePicture once;
    // Cairo leaves the alpha out of a picture whose every pixel is opaque: a
    // screen's is written once; any other again with its alpha, from the
    // first pixel that is not.
    Written written = write(size, scale, draw, bandRows, true, out);
    if (written == Written::notOpaque) written = write(size, scale, draw, bandRows, false, out);
    if (written != Written::whole) out.clear();
  }
  // What the picture kept for its bands is of no frame's use.
  PicturePool::shared().releaseAll();
  return out;
}

}  // namespace tavilune::ui
