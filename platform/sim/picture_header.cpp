// Each reader follows its format's file layout and checks every offset
// against the data's length.
#include "platform/sim/picture_header.h"

#include <algorithm>
#include <iterator>

#include "platform/sim/byte_reader.h"

namespace tavilune::platform::sim {
namespace {

std::optional<DeclaredSize> both(std::optional<uint32_t> width, std::optional<uint32_t> height) {
  if (!width || !height) return std::nullopt;
  return DeclaredSize{*width, *height};
}

std::optional<DeclaredSize> png(const ByteReader& in) {
  if (!in.startsWith(0, "\x89PNG\r\n\x1a\n") || !in.startsWith(12, "IHDR")) return std::nullopt;
  return both(in.u32(16), in.u32(20));
}

struct JpegFrame {
  uint8_t marker = 0;  // SOFn: which coding the frame uses
  std::size_t at = 0;
};

// The first frame header (SOFn) after the start of image, segment by segment.
std::optional<JpegFrame> firstFrame(const ByteReader& in) {
  std::optional<JpegFrame> found;
  walkJpegSegments(in, [&](uint8_t marker, std::size_t at, uint32_t) {
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) found = JpegFrame{marker, at};
    return frame;
  });
  return found;
}

std::optional<DeclaredSize> jpeg(const ByteReader& in) {
  const std::optional<JpegFrame> frame = firstFrame(in);
  if (!frame) return std::nullopt;
  return both(in.u16(frame->at + 7), in.u16(frame->at + 5));
}

std::optional<DeclaredSize> gif(const ByteReader& in) {
  if (!in.startsWith(0, "GIF87a") && !in.startsWith(0, "GIF89a")) return std::nullopt;
  return both(in.u16(6), in.u16(8));
}

std::optional<DeclaredSize> bmp(const ByteReader& in) {
  if (!in.startsWith(0, "BM")) return std::nullopt;
  const auto header = in.u32(14);
  if (!header) return std::nullopt;
  // The decoder holds the whole info header and everything before the pixels
  // in memory as it reads: only the header sizes that exist, and pixels that
  // start within the bytes given, are taken.
  constexpr uint32_t knownHeaders[] = {12, 16, 40, 52, 56, 64, 108, 124};
  if (std::find(std::begin(knownHeaders), std::end(knownHeaders), *header) ==
      std::end(knownHeaders)) {
    return std::nullopt;
  }
  const auto pixelsStart = in.u32(10);
  if (!pixelsStart || *pixelsStart < 14u + *header || !in.has(*pixelsStart, 0)) {
    return std::nullopt;
  }
  // The colour table sits between the info header and the pixels; the
  // decoder sizes it from the header's count, so a count whose table could
  // not fit there is damage (its size would overflow the decoder's sums).
  const bool oldest = *header == 12;
  const auto bitsPerPixel = in.u16(oldest ? 24 : 28);
  if (!bitsPerPixel) return std::nullopt;
  uint64_t colours = *bitsPerPixel <= 8 ? uint64_t{1} << *bitsPerPixel : 0;
  if (*header >= 40) {
    const auto used = in.u32(46);
    if (!used) return std::nullopt;
    if (*used != 0) colours = *used;
  }
  const uint64_t tableEnd = 14u + uint64_t{*header} + colours * (oldest ? 3 : 4);
  if (tableEnd > *pixelsStart) return std::nullopt;
  if (oldest) return both(in.u16(18), in.u16(20));
  const auto width = in.u32(18), height = in.u32(22);
  if (!width || !height) return std::nullopt;
  // Signed: a negative height is a picture stored top row first.
  const auto magnitude = [](uint32_t value) {
    const auto signedValue = static_cast<int64_t>(static_cast<int32_t>(value));
    return static_cast<uint32_t>(signedValue < 0 ? -signedValue : signedValue);
  };
  return DeclaredSize{magnitude(*width), magnitude(*height)};
}

// The first directory's ImageWidth (256) and ImageLength (257).
std::optional<DeclaredSize> tiff(std::span<const uint8_t> data) {
  const ByteReader probe(data, false);
  const bool little = probe.startsWith(0, "II*");
  if (!little && !probe.startsWith(0, "MM")) return std::nullopt;
  const ByteReader in(data, !little);
  if (in.u16(2) != 42u) return std::nullopt;
  const auto directory = in.u32(4);
  if (!directory) return std::nullopt;
  const auto count = in.u16(*directory);
  if (!count) return std::nullopt;
  std::optional<uint32_t> width, height;
  for (uint32_t i = 0; i < *count; ++i) {
    const std::size_t entry = *directory + 2 + std::size_t{12} * i;
    const auto tag = in.u16(entry), type = in.u16(entry + 2);
    if (!tag || !type) return std::nullopt;
    if (*tag != 256 && *tag != 257) continue;
    // SHORT (3) or LONG (4), held in the entry itself.
    const std::optional<uint32_t> value =
        *type == 3 ? in.u16(entry + 8) : *type == 4 ? in.u32(entry + 8) : std::nullopt;
    (*tag == 256 ? width : height) = value;
  }
  return both(width, height);
}

}  // namespace

std::optional<DeclaredSize> declaredSize(std::span<const uint8_t> data, PictureType type) {
  switch (type) {
    case PictureType::Png: return png(ByteReader(data, true));
    case PictureType::Jpeg: return jpeg(ByteReader(data, true));
    case PictureType::Gif: return gif(ByteReader(data, false));
    case PictureType::Bmp: return bmp(ByteReader(data, false));
    case PictureType::Tiff: return tiff(data);
  }
  return std::nullopt;
}

bool decodableCoding(std::span<const uint8_t> data, PictureType type) {
  if (type != PictureType::Jpeg) return true;
  const std::optional<JpegFrame> frame = firstFrame(ByteReader(data, true));
  // Huffman-coded baseline (SOF0), extended (SOF1) and progressive (SOF2).
  return frame && frame->marker <= 0xC2;
}

bool couldHold(std::size_t byteCount, PictureType type, DeclaredSize size) {
  // The most pixels one byte of each format can stand for, with room to
  // spare: PNG and TIFF one-bit pixels under deflate (8 a byte, at most about
  // 1032:1), GIF's longest LZW code (4096 pixels in 12 bits), BMP's
  // run-length encoding (255 pixels in 2 bytes), JPEG's end-of-block code (a
  // block of 64 pixels in a bit or two).
  uint64_t pixelsPerByte = 0;
  switch (type) {
    case PictureType::Png:
    case PictureType::Tiff: pixelsPerByte = 8 * 1032; break;
    case PictureType::Gif: pixelsPerByte = 4096 * 8 / 12; break;
    case PictureType::Bmp: pixelsPerByte = 128; break;
    case PictureType::Jpeg: pixelsPerByte = 64 * 8; break;
  }
  const uint64_t pixels = uint64_t{size.width} * size.height;
  return uint64_t{byteCount} >= (pixels + pixelsPerByte - 1) / pixelsPerByte;
}

}  // namespace tavilune::platform::sim
