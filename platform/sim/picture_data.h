// Pictures as the simulated world copies them: image files made on the spot,
// a photograph taken with the camera turned or carrying its preview, and a file whose header claims a
// size its data does not have.
#pragma once

#include <cstdint>
#include <vector>

namespace tavilune::platform::sim {

enum class PictureFormat { Png, Jpeg, Tiff, Bmp };

// A picture of `width` × `height` pixels: a red square in its top-left
// corner on blue, so that turning it shows.
std::vector<uint8_t> pictureData(int32_t width, int32_t height, PictureFormat format);

// A JPEG that compresses as a photograph does: gradients under fine noise,
// at the quality cameras write (a 4000 × 3000 one is some megabytes).
std::vector<uint8_t> photoLikeData(int32_t width, int32_t height);

// A JPEG picture whose EXIF orientation (1 to 8) says how to turn it for
// showing, as cameras write it.
std::vector<uint8_t> turnedPhotoData(int32_t width, int32_t height, uint16_t orientation);

// The JPEG `photo` with an EXIF block as cameras write it: its orientation
// and, unless `preview` is empty, that JPEG as its embedded preview (at most
// some 64 KB, the most one segment holds; a larger one is left out).
std::vector<uint8_t> withExif(std::vector<uint8_t> photo, uint16_t orientation,
                              const std::vector<uint8_t>& preview);

// The picture with its header changed to declare `width` × `height` pixels;
// the data stays as small as it was.
std::vector<uint8_t> declaringSize(std::vector<uint8_t> picture, PictureFormat format,
                                   uint16_t width, uint16_t height);

}  // namespace tavilune::platform::sim
