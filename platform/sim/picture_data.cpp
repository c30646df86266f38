// Picture files made with GdkPixbuf's own writers; the header edits follow
// the PNG and JPEG file layouts.
#include "platform/sim/picture_data.h"

#include "platform/sim/gobject_ref.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace tavilune::platform::sim {
namespace {

// In pixels. A picture narrower or lower than this is red right up to that edge.
constexpr std::size_t kRedSide = 8;

// PNG's chunk checksum: CRC-32 with the reflected polynomial.
uint32_t crc32(const uint8_t* bytes, std::size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial
    // is mixed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Overwrites bytes that exist already and never grows the vector: the caller makes sure that `at +
// 1` is inside.
void putBigEndian16(std::vector<uint8_t>& data, std::size_t at, uint16_t value) {
  data[at] = static_cast<uint8_t>(value >> 8);
  data[at + 1] = static_cast<uint8_t>(value);
}

void putBigEndian32(std::vector<uint8_t>& data, std::size_t at, uint32_t value) {
  putBigEndian16(data, at, static_cast<uint16_t>(value >> 16));
  putBigEndian16(data, at + 2, static_cast<uint16_t>(value));
}

// Where the JPEG frame header's height stands (width follows it).
std::size_t jpegFrameSize(const std::vector<uint8_t>& data) {
  // Starts past the two-byte start marker. Height and width take bytes `i + 5` to `i + 8`, after
  // marker (2), length (2) and precision (1), hence the bound. The earliest hit gives 7, so 0 is
  // free to mean that no frame was found.
  for (std::size_t i = 2; i + 8 < data.size(); ++i) {
    if (data[i] == 0xFF && (data[i + 1] == 0xC0 || data[i + 1] == 0xC2)) return i + 5;
  }
  return 0;
}

}  // namespace

std::vector<uint8_t> pictureData(int32_t width, int32_t height, PictureFormat format) {
  GObjectRef<GdkPixbuf> pixbuf(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
  if (!pixbuf) return {};
  // The colour is packed as RGBA, so this is opaque blue. A new pixbuf's pixels are uninitialised,
  // so the fill must cover all of it before the red goes on.
  gdk_pixbuf_fill(pixbuf.get(), 0x0000FFFFu);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  for (std::size_t y = 0; y < kRedSide && y < static_cast<std::size_t>(height); ++y) {
    for (std::size_t x = 0; x < kRedSide && x < static_cast<std::size_t>(width); ++x) {
      // Rows are `stride` bytes apart, which can be more than `width * 3` because of padding.
      guchar* pixel = pixels + y * static_cast<std::size_t>(stride) + x * 3;
      pixel[0] = 0xFF;
      pixel[1] = 0;
      pixel[2] = 0;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  const char* type = "png";
  switch (format) {
    case PictureFormat::Png: type = "png"; break;
    case PictureFormat::Jpeg: type = "jpeg"; break;
    case PictureFormat::Tiff: type = "tiff"; break;
    case PictureFormat::Bmp: type = "bmp"; break;
  }
  // No error object is asked for: a failed write shows only as an empty result.
  if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, type, nullptr, nullptr)) return {};
  std::vector<uint8_t> data(reinterpret_cast<uint8_t*>(buffer),
                            reinterpret_cast<uint8_t*>(buffer) + size);
  // The buffer came from GLib's allocator, so it is copied into the vector and given back with
  // `g_free`.
  g_free(buffer);
  return data;
}

std::vector<uint8_t> photoLikeData(int32_t width, int32_t height) {
  GObjectRef<GdkPixbuf> pixbuf(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
  if (!pixbuf) return {};
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  // The seed must not be zero, since xorshift never leaves that state.
  uint32_t noise = 2463534242u;  // xorshift: the same picture every run
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      guchar* pixel = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                      static_cast<std::size_t>(x) * 3;
      // From -32 to 31, one value for all three channels, so the grain changes brightness rather
      // than hue.
      const int grain = static_cast<int>(noise & 63u) - 32;
      // Red grows to the right, green downwards and blue along the diagonal. The first two reach
      // at most 199, so a channel runs from 0 + 28 - 32 = -4 to 199 + 28 + 31 = 258, and the clamp
      // below is needed at both ends.
      const int gradients[3] = {x * 200 / width, y * 200 / height, (x + y) * 100 / (width + height)};
      for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<guchar>(std::clamp(gradients[c] + 28 + grain, 0, 255));
      }
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  // Options are key and value pairs of strings, ended by a null.
  if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "jpeg", nullptr, "quality", "92",
                                 nullptr)) {
    return {};
  }
  std::vector<uint8_t> data(reinterpret_cast<uint8_t*>(buffer),
                            reinterpret_cast<uint8_t*>(buffer) + size);
  g_free(buffer);
  return data;
}

std::vector<uint8_t> turnedPhotoData(int32_t width, int32_t height, uint16_t orientation) {
  // When no picture could be made the data is empty, and `withExif` hands it back as it is.
  return withExif(pictureData(width, height, PictureFormat::Jpeg), orientation, {});
}

std::vector<uint8_t> withExif(std::vector<uint8_t> photo, uint16_t orientation,
                              const std::vector<uint8_t>& preview) {
  if (photo.size() < 2) return photo;
  // An APP1 segment right after the start marker: "Exif", a big-endian TIFF
  // header, a first directory holding the orientation tag alone and, with a
  // preview, a second one holding its offset and length, then its bytes.
  std::vector<uint8_t> exif = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0,
                               'M',  'M',  0, 42, 0,  0,  0,  8,   // TIFF header
                               0,    1,                            // one entry
                               0x01, 0x12, 0, 3,  0,  0,  0,  1,   // orientation, SHORT, 1
                               0,    0,    0, 0,                   // its value
                               0,    0,    0, 0};                  // the next directory
  // The value stands after the segment start (10), TIFF header (8), entry count (2) and the
  // entry's tag, type and count (8), so at 28. A SHORT fills the first two of the four value
  // bytes; the other two stay zero.
  putBigEndian16(exif, 28, orientation);
  // Offsets inside the block count from the "MM" of the TIFF header, not from the segment's
  // marker.
  constexpr std::size_t kTiff = 10;
  if (!preview.empty()) {
    // The block is 36 bytes long here, so the second directory starts at offset 36 - 10 = 26,
    // which goes into the last four bytes, the first directory's link.
    const std::size_t second = exif.size() - kTiff;
    putBigEndian32(exif, exif.size() - 4, static_cast<uint32_t>(second));
    const std::vector<uint8_t> directory = {0,    2,                          // two entries
                                            0x02, 0x01, 0, 4, 0, 0, 0, 1,     // offset, LONG, 1
                                            0,    0,    0, 0,                 // its value
                                            0x02, 0x02, 0, 4, 0, 0, 0, 1,     // length, LONG, 1
                                            0,    0,    0, 0,                 // its value
                                            0,    0,    0, 0};                // no next directory
    exif.insert(exif.end(), directory.begin(), directory.end());
    // Value fields stand 10 and 22 bytes into the directory: the count (2), then 8 bytes into each
    // 12-byte entry. With the 30-byte directory added the block has 66 bytes, so the preview's
    // offset is 56. This must be read before the preview is appended.
    putBigEndian32(exif, kTiff + second + 10, static_cast<uint32_t>(exif.size() - kTiff));
    putBigEndian32(exif, kTiff + second + 22, static_cast<uint32_t>(preview.size()));
    exif.insert(exif.end(), preview.begin(), preview.end());
  }
  if (exif.size() - 2 > 0xFFFF) return photo;  // a segment holds at most 64 KB
  // The length counts its own two bytes but not the marker's, and is written last, when the block
  // has its final size.
  putBigEndian16(exif, 2, static_cast<uint16_t>(exif.size() - 2));
  photo.insert(photo.begin() + 2, exif.begin(), exif.end());
  return photo;
}

std::vector<uint8_t> declaringSize(std::vector<uint8_t> picture, PictureFormat format,
                                   uint16_t width, uint16_t height) {
  if (format == PictureFormat::Png) {
    // The signature, then the header chunk: length, "IHDR", width, height, …, checksum.
    constexpr std::size_t kType = 12;
    // Type (4) and header data (13) come first, so the checksum is at 29 and anything under 33
    // bytes is returned unchanged.
    constexpr std::size_t kChecksum = kType + 4 + 13;
    if (picture.size() < kChecksum + 4) return picture;
    putBigEndian32(picture, kType + 4, width);
    putBigEndian32(picture, kType + 8, height);
    // The checksum covers the type and the data but not the length field. It has to follow both
    // size writes, or readers that check it would reject the picture.
    putBigEndian32(picture, kChecksum, crc32(picture.data() + kType, 4 + 13));
    return picture;
  }
  if (const std::size_t at = jpegFrameSize(picture); at != 0) {
    // JPEG keeps the height before the width, the reverse of PNG, and has no checksum to renew.
    putBigEndian16(picture, at, height);
    putBigEndian16(picture, at + 2, width);
  }
  return picture;
}

}  // namespace tavilune::platform::sim
