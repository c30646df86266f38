// The size a picture file declares in its header, read before anything is
// decoded: a few bytes can declare a picture whose pixels take gigabytes, and
// some decoders allocate for it before they say how large it is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tavilune::platform::sim {

// The raster formats a copied picture is decoded from; vector formats are
// never decoded for a copied picture.
enum class PictureType { Png, Jpeg, Gif, Bmp, Tiff };

struct DeclaredSize {
  uint32_t width = 0;
  uint32_t height = 0;
  friend bool operator==(const DeclaredSize&, const DeclaredSize&) = default;
};

// The width and height the header of `data` declares for a picture of
// `type`; none when the data does not start as that type's file does or its
// header is cut short.
std::optional<DeclaredSize> declaredSize(std::span<const uint8_t> data, PictureType type);

// Whether the picture is coded in a way its format's decoder is known to end
// on, read from the header before anything is decoded. A JPEG's first frame
// must be Huffman-coded (baseline, extended or progressive): on an
// arithmetic-coded frame (SOF9 to SOF15) the decoder can loop for ever on a
// few hundred bytes, and lossless and hierarchical frames it does not read.
// Every other format: true.
bool decodableCoding(std::span<const uint8_t> data, PictureType type);

// Whether `byteCount` bytes of `type` could hold a picture of `size` at the
// best compression the format allows: a short file declaring a large picture
// is cut short or forged, and decoders allocate the declared picture first.
bool couldHold(std::size_t byteCount, PictureType type, DeclaredSize size);

}  // namespace tavilune::platform::sim
