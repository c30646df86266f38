// The EXIF block is a TIFF file inside an APP1 segment: its first directory
// holds the orientation, the next one the preview's offset and length.
#include "platform/sim/exif_preview.h"

#include "platform/sim/byte_reader.h"

namespace tavilune::platform::sim {
namespace {

constexpr uint32_t kOrientation = 0x0112;
constexpr uint32_t kPreviewOffset = 0x0201;  // JPEGInterchangeFormat
constexpr uint32_t kPreviewLength = 0x0202;  // JPEGInterchangeFormatLength

// The TIFF bytes of the first EXIF segment, before the first scan.
std::optional<std::span<const uint8_t>> exifBlock(std::span<const uint8_t> photo) {
  const ByteReader in(photo, true);
  std::optional<std::span<const uint8_t>> block;
  walkJpegSegments(in, [&](uint8_t marker, std::size_t at, uint32_t length) {
    constexpr std::size_t kSignature = 6;  // "Exif" and two zero bytes
    if (marker != 0xE1 || length < 2 + kSignature || !in.has(at + 2, length) ||
        !in.startsWith(at + 4, "Exif") || in.byte(at + 8) != 0 || in.byte(at + 9) != 0) {
      return false;
    }
    block = in.bytes(at + 4 + kSignature, length - 2 - kSignature);
    return true;
  });
  return block;
}

// The value held in a SHORT or LONG directory entry.
std::optional<uint32_t> entryValue(const ByteReader& in, std::size_t entry) {
  const auto type = in.u16(entry + 2);
  if (type == 3u) return in.u16(entry + 8);
  if (type == 4u) return in.u32(entry + 8);
  return std::nullopt;
}

}  // namespace

std::optional<ExifPreview> exifPreview(std::span<const uint8_t> photo) {
  const auto block = exifBlock(photo);
  if (!block) return std::nullopt;
  const ByteReader probe(*block, false);
  const bool little = probe.startsWith(0, "II");
  if (!little && !probe.startsWith(0, "MM")) return std::nullopt;
  const ByteReader in(*block, !little);
  if (in.u16(2) != 42u) return std::nullopt;
  const auto first = in.u32(4);
  const auto firstCount = first ? in.u16(*first) : std::nullopt;
  if (!firstCount) return std::nullopt;
  ExifPreview preview;
  for (uint32_t i = 0; i < *firstCount; ++i) {
    const std::size_t entry = *first + 2 + std::size_t{12} * i;
    if (in.u16(entry) != kOrientation) continue;
    const auto value = entryValue(in, entry);
    if (value && *value >= 1 && *value <= 8) preview.orientation = static_cast<uint16_t>(*value);
  }
  const auto second = in.u32(*first + 2 + std::size_t{12} * *firstCount);
  const auto secondCount = second && *second != 0 ? in.u16(*second) : std::nullopt;
  if (!secondCount) return std::nullopt;
  std::optional<uint32_t> offset, length;
  for (uint32_t i = 0; i < *secondCount; ++i) {
    const std::size_t entry = *second + 2 + std::size_t{12} * i;
    const auto tag = in.u16(entry);
    if (tag == kPreviewOffset) offset = entryValue(in, entry);
    if (tag == kPreviewLength) length = entryValue(in, entry);
  }
  if (!offset || !length || *length < 4 || !in.has(*offset, *length) || in.byte(*offset) != 0xFF ||
      in.byte(*offset + 1) != 0xD8) {
    return std::nullopt;
  }
  preview.jpeg = in.bytes(*offset, *length);
  return preview;
}

}  // namespace tavilune::platform::sim
