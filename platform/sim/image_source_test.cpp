// Thumbnails decoded for real: their size, their orientation, and the data
// that gives none, a header declaring a huge image among it.
#include "platform/sim/image_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/picture_data.h"

namespace tavilune::platform::sim {
namespace {

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << " × " << size.height;
}

std::optional<Size> thumbnailSize(const std::vector<uint8_t>& data, int32_t maxPixelSize = 120) {
  const std::optional<Image> bitmap = ImageSource().thumbnail(data, maxPixelSize);
  if (!bitmap) return std::nullopt;
  EXPECT_EQ(bitmap->rgba.size(), static_cast<std::size_t>(bitmap->width) * bitmap->height * 4);
  return Size{bitmap->width, bitmap->height};
}

TEST(ImageSource, FitsTheLongerSideAndNeverEnlarges) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    std::optional<Size> size;
  };
  const Case cases[] = {
      {"a wide PNG", pictureData(1200, 800, PictureFormat::Png), Size{120, 80}},
      {"a tall JPEG", pictureData(300, 1200, PictureFormat::Jpeg), Size{30, 120}},
      {"a small picture keeps its size", pictureData(60, 30, PictureFormat::Png), Size{60, 30}},
      {"exactly the limit", pictureData(120, 7, PictureFormat::Png), Size{120, 7}},
      {"a thin line keeps a pixel", pictureData(2400, 3, PictureFormat::Png), Size{120, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(thumbnailSize(c.data), c.size);
  }
}

TEST(ImageSource, TurnsAPhotoAsItsOrientationSays) {
  // Orientation 6: the camera was turned; the picture is shown turned a
  // quarter clockwise, so the red top-left corner ends top-right.
  const std::optional<Image> turned = ImageSource().thumbnail(turnedPhotoData(80, 40, 6), 120);
  ASSERT_TRUE(turned);
  EXPECT_EQ((Size{turned->width, turned->height}), (Size{40, 80}));
  auto red = [&](int32_t x, int32_t y) {
    const uint8_t* pixel = turned->rgba.data() + (static_cast<std::size_t>(y) * turned->width + x) * 4;
    return pixel[0] > 200 && pixel[2] < 60;
  };
  EXPECT_TRUE(red(turned->width - 2, 1));
  EXPECT_FALSE(red(1, 1));

  EXPECT_EQ(thumbnailSize(turnedPhotoData(80, 40, 1)), (Size{80, 40}));
}

TEST(ImageSource, GivesNothingForDataItCannotOrMustNotDecode) {
  const std::vector<uint8_t> png = pictureData(40, 30, PictureFormat::Png);
  const std::vector<uint8_t> jpeg = pictureData(40, 30, PictureFormat::Jpeg);
  const std::string words = "not a picture at all";
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    int32_t maxPixelSize;
  };
  const Case cases[] = {
      {"no data", {}, 120},
      {"text", {words.begin(), words.end()}, 120},
      {"a PNG cut short", {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 3)}, 120},
      {"a PNG declaring 60000 × 60000", declaringSize(png, PictureFormat::Png, 60000, 60000), 120},
      {"a JPEG declaring 60000 × 60000", declaringSize(jpeg, PictureFormat::Jpeg, 60000, 60000),
       120},
      {"a PNG declaring one pixel over the limit", declaringSize(png, PictureFormat::Png, 64001, 1000),
       120},
      {"no room to draw in", png, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(thumbnailSize(c.data, c.maxPixelSize));
  }
}

}  // namespace
}  // namespace tavilune::platform::sim
