// Thumbnails decoded for real: their size, their orientation, and the data
// that gives none, a header declaring a huge image among it.
#include "platform/sim/image_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/picture_data.h"
#include "platform/sim/picture_header.h"

namespace tavilune::platform::sim {
namespace {

// Equality compares both sides, which lets EXPECT_EQ take a Size bare or inside an optional.
struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it has to stand
// in the same namespace as Size.
void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << " × " << size.height;
}

}  // namespace

// The unnamed namespace is closed around this printer because argument-dependent lookup does not
// search an unnamed namespace for a type declared outside it; inside, the printer would go
// unnoticed.
void PrintTo(const DeclaredSize& size, std::ostream* out) {
  *out << size.width << " × " << size.height;
}

namespace {

// Chooses by the first byte, 0xFF being how a JPEG starts. Anything else, empty data and plain
// text included, is declared a PNG, so cases with other formats must name their type themselves.
const char* typeOf(const std::vector<uint8_t>& data) {
  return !data.empty() && data[0] == 0xFF ? "public.jpeg" : "public.png";
}

// Reduces a thumbnail to its size, or to nothing when the data is refused. A null type leaves the
// choice to typeOf.
std::optional<Size> thumbnailSize(const std::vector<uint8_t>& data, int32_t maxPixelSize = 120,
                                  const char* type = nullptr) {
  const std::optional<Image> bitmap =
      ImageSource().thumbnail(data, type != nullptr ? type : typeOf(data), maxPixelSize);
  if (!bitmap) return std::nullopt;
  // Rows must be packed without padding: a 120 × 80 thumbnail holds exactly 38400 bytes.
  EXPECT_EQ(bitmap->rgba.size(), static_cast<std::size_t>(bitmap->width) * bitmap->height * 4);
  return Size{bitmap->width, bitmap->height};
}

TEST(ImageSource, FitsTheLongerSideAndNeverEnlarges) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    std::optional<Size> size;
  };
  // The longer side sets the scale for both. 300 × 1200 is scaled by 0.1 to 30 × 120. For 2400 × 3
  // the scale is 0.05, the height of 0.15 rounds to 0, and the floor of one pixel makes it 1. At
  // 120 × 7 the longer side equals the limit, so nothing is scaled.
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
  const std::optional<Image> turned = ImageSource().thumbnail(turnedPhotoData(80, 40, 6), "public.jpeg", 120);
  ASSERT_TRUE(turned);
  EXPECT_EQ((Size{turned->width, turned->height}), (Size{40, 80}));
  // Looks at the red and blue bytes of one pixel, with thresholds instead of exact values because
  // JPEG coding shifts colours slightly.
  auto red = [&](int32_t x, int32_t y) {
    const uint8_t* pixel = turned->rgba.data() + (static_cast<std::size_t>(y) * turned->width + x) * 4;
    return pixel[0] > 200 && pixel[2] < 60;
  };
  // Sampled one pixel in from the corner's edges. The second check matters too: without it, a
  // picture red all over would pass.
  EXPECT_TRUE(red(turned->width - 2, 1));
  EXPECT_FALSE(red(1, 1));

  // Orientation 1 means upright, so width and height must not be swapped.
  EXPECT_EQ(thumbnailSize(turnedPhotoData(80, 40, 1)), (Size{80, 40}));
}

TEST(ImageSource, AJpegShowsItsEmbeddedPreviewWhenItCanStandForThePhoto) {
  // The photo's red corner is too small to show at thumbnail size; the
  // preview's shows, so a red top-left pixel says the preview was used.
  const std::vector<uint8_t> photo = pictureData(1600, 1200, PictureFormat::Jpeg);
  // Same 4:3 shape as the photo, and its longer side of 160 covers the 120 asked for, so this
  // preview meets both conditions for standing in.
  const std::vector<uint8_t> preview = pictureData(160, 120, PictureFormat::Jpeg);
  std::vector<uint8_t> beyondItsBlock = withExif(photo, 1, preview);
  // The preview's length (in the second directory) reaching past the block.
  beyondItsBlock[60] = 0x7F;
  const std::vector<uint8_t> png = pictureData(160, 120, PictureFormat::Png);
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    Size size;
    bool preview;
    // Set where the orientation moves the red corner from top left to top right.
    bool redTopRight = false;
  };
  // Size cannot tell the two routes apart, since photo and preview both give 120 × 90; the colour
  // does. The 100 × 75 preview fails because 100 is less than 120. The square one fails on shape:
  // 160 × 1200 = 192000 against 160 × 1600 = 256000 differ by 64000, far above the slack of 1600.
  // For the 160 × 120 preview both products are 192000.
  const Case cases[] = {
      {"a preview as large as asked", withExif(photo, 1, preview), Size{120, 90}, true},
      {"turned as the photo is", withExif(photo, 6, preview), Size{90, 120}, true, true},
      {"no preview", withExif(photo, 1, {}), Size{120, 90}, false},
      {"a preview too small to fill the square", withExif(photo, 1, pictureData(100, 75, PictureFormat::Jpeg)),
       Size{120, 90}, false},
      {"a preview of another shape", withExif(photo, 1, pictureData(160, 160, PictureFormat::Jpeg)),
       Size{120, 90}, false},
      {"a preview that is no JPEG", withExif(photo, 1, png), Size{120, 90}, false},
      {"a preview reaching past its block", beyondItsBlock, Size{120, 90}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Image> image = ImageSource().thumbnail(c.data, "public.jpeg", 120);
    // An unusable preview must not cost the thumbnail: the photo itself is decoded instead.
    ASSERT_TRUE(image);
    EXPECT_EQ((Size{image->width, image->height}), c.size);
    auto red = [&](int32_t x, int32_t y) {
      const uint8_t* pixel = image->rgba.data() + (static_cast<std::size_t>(y) * image->width + x) * 4;
      return pixel[0] > 200 && pixel[2] < 60;
    };
    // Checks both ways: red must show where a preview is expected and must be absent where the
    // photo was decoded.
    EXPECT_EQ(red(c.redTopRight ? image->width - 2 : 1, 1), c.preview);
  }
}

namespace {

// A one-bit BMP of 56 × 33 whose info header counts `colours` in its table.
std::vector<uint8_t> bmpCountingColours(uint32_t colours) {
  // Rows of 56 bits padded to 8 bytes, after the headers and two colours.
  std::vector<uint8_t> data(86 + 33 * 8, 0);
  // Writes the low byte first, as BMP fields are little-endian.
  const auto put = [&data](std::size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  data[0] = 'B';
  data[1] = 'M';
  put(2, static_cast<uint32_t>(data.size()), 4);
  // The file header's 14 bytes, the info header's 64 and two colours of 4 bytes add up to 86, so
  // two entries fill the space before the pixels exactly. A third would end at 90.
  put(10, 86, 4);  // after a two-colour table
  put(14, 64, 4);
  // Width and height, then one plane and one bit a pixel.
  put(18, 56, 4);
  put(22, 33, 4);
  put(26, 1, 2);
  put(28, 1, 2);
  // The one field that varies between calls, so a difference in outcome comes from the colour
  // count alone.
  put(46, colours, 4);
  for (std::size_t i = 58; i < 62; ++i) data[i] = 0xFF;  // the second colour, white
  return data;
}

}  // namespace

TEST(ImageSource, GivesNothingForDataItCannotOrMustNotDecode) {
  const std::vector<uint8_t> png = pictureData(40, 30, PictureFormat::Png);
  const std::vector<uint8_t> jpeg = pictureData(40, 30, PictureFormat::Jpeg);
  const std::string words = "not a picture at all";
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='4000' height='4000'>"
      "<rect width='4000' height='4000' fill='red'/></svg>";
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    int32_t maxPixelSize;
    // Null lets typeOf choose from the first byte.
    const char* type = nullptr;
  };
  // Each case must give nothing, whichever check stops it. The types for a drawing and for plain
  // data match no entry in the format table, so their bytes are not examined. The sizes 64001 ×
  // 1000 = 64,001,000 and 8000 × 8000 = 64,000,000 lie on either side of the pixel limit, so the
  // second has to be stopped by its short data. 60000 × 60000 is 3.6 billion, more than a signed
  // 32-bit product can hold.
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
      // A core-header BMP of 26 bytes declaring 65535 × 65535.
      {"a BMP header declaring four billion pixels",
       {'B', 'M', 26, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 24, 0},
       120, "com.microsoft.bmp"},
      // The decoder holds the info header whole: one declaring 4 GB is no header.
      {"a BMP whose info header claims four gigabytes",
       {'B', 'M', 0xBF, 'M', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 'K', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       120, "com.microsoft.bmp"},
      {"a BMP whose pixels start past its end",
       {'B', 'M', 30, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 24, 0,
        0, 0, 0, 0},
       120, "com.microsoft.bmp"},
      // A colour table of 2.3 billion entries, which the decoder would size
      // with a sum that overflows.
      {"a BMP counting more colours than fit before its pixels", bmpCountingColours(0x8C000000), 120,
       "com.microsoft.bmp"},
      // Within the pixel limit, but far too short to hold them.
      {"a short PNG declaring 8000 × 8000", declaringSize(png, PictureFormat::Png, 8000, 8000), 120},
      {"a drawing declared as a PNG", {svg.begin(), svg.end()}, 120, "public.png"},
      {"a drawing declared as one", {svg.begin(), svg.end()}, 120, "public.svg-image"},
      {"a PNG declared as a JPEG", png, 120, "public.jpeg"},
      {"a JPEG declared as a PNG", jpeg, 120, "public.png"},
      {"a type that is no picture", png, 120, "public.data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(thumbnailSize(c.data, c.maxPixelSize, c.type));
  }
}


// A frame found in the header that the decoder is not known to end on: the
// picture is refused before any decoder sees it.
std::vector<uint8_t> withFrameKind(std::vector<uint8_t> jpeg, uint8_t marker) {
  // Starts after the two-byte start-of-image marker and changes the first 0xFF 0xC0 pair it meets.
  // The size fields behind the marker stay as they were; data without such a pair comes back
  // unchanged.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 1] = marker;
      break;
    }
  }
  return jpeg;
}

TEST(ImageSource, RefusesAJpegWhoseFrameItsDecoderMayNeverEnd) {
  // 195 bytes, arithmetic-coded (SOF9): the decoder loops for ever on them.
  const std::vector<uint8_t> decodesForever = {
    0xFF, 0xD8, 0xFF, 0xD7, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x4E, 0x00, 0x01, 0x01, 0x00,
    0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06,
    0x05, 0x08, 0x07, 0x07, 0x07, 0x09, 0x09, 0x08, 0x0A, 0x0C, 0x0C, 0x14, 0x0D, 0x0B, 0x0B, 0x0C,
    0x19, 0x32, 0x13, 0x0F, 0x14, 0x1D, 0x1A, 0x1F, 0x1E, 0x1D, 0x1A, 0x1C, 0x1C, 0x20, 0x24, 0x2E,
    0x27, 0x20, 0x22, 0x2C, 0x23, 0x16, 0x30, 0x37, 0x28, 0x31, 0x1C, 0x29, 0x2C, 0x34, 0x34, 0x34,
    0x1F, 0x27, 0x39, 0x3D, 0x38, 0x32, 0x3C, 0x2E, 0x33, 0x34, 0x32, 0xFF, 0xDB, 0x00, 0x43, 0x01,
    0x09, 0x09, 0x09, 0x0C, 0x0B, 0x0C, 0x18, 0x0D, 0x0D, 0x18, 0x34, 0x21, 0x1C, 0xDF, 0xCD, 0xCD,
    0xCD, 0xCD, 0xCD, 0xCD, 0xD0, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30,
    0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x33, 0x36, 0x39,
    0x31, 0x31, 0x33, 0x39, 0x38, 0x38, 0x30, 0x35, 0x33, 0x31, 0x38, 0x37, 0x38, 0x37, 0x39, 0x39,
    0xFF, 0xC9, 0x00, 0x11, 0x08, 0x00, 0x40, 0x05, 0x20, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01,
    0x03, 0x11, 0x00, 0x01, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00,
    0xEB, 0x90, 0xF7,
  };
  // If this data ever reached the decoder, the test would hang instead of failing. Its first byte,
  // 0xFF, makes typeOf declare it a JPEG.
  EXPECT_FALSE(thumbnailSize(decodesForever));

  const std::vector<uint8_t> jpeg = pictureData(40, 30, PictureFormat::Jpeg);
  struct Case {
    uint8_t marker;
    bool decoded;
  };
  const Case cases[] = {
      {0xC0, true},  {0xC1, true},   // Huffman-coded, baseline and extended
      {0xC3, false},                  // lossless
      {0xC5, false}, {0xC7, false},  // hierarchical
      {0xC9, false}, {0xCA, false}, {0xCB, false},  // arithmetic-coded
      {0xCD, false}, {0xCE, false}, {0xCF, false},  // arithmetic-coded, hierarchical
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    const std::vector<uint8_t> framed = withFrameKind(jpeg, c.marker);
    // The size must still be readable under every marker listed, which shows that a refusal comes
    // from the coding check and not from an unreadable header.
    EXPECT_EQ(declaredSize(framed, PictureType::Jpeg), (DeclaredSize{40, 30}));
    EXPECT_EQ(decodableCoding(framed, PictureType::Jpeg), c.decoded);
    // Ties the two together: thumbnail must follow the answer of decodableCoding. The accepted
    // 0xC1 still decodes because baseline data is also valid in an extended sequential frame.
    EXPECT_EQ(thumbnailSize(framed).has_value(), c.decoded);
  }
  // The frame kind is a JPEG matter, so the coding check must let a PNG through.
  EXPECT_TRUE(decodableCoding(pictureData(40, 30, PictureFormat::Png), PictureType::Png));
}

TEST(ImageSource, ABmpWhoseColourTableFitsIsDecoded) {
  // Two colours counted, or none (then one bit a pixel implies two).
  EXPECT_EQ(thumbnailSize(bmpCountingColours(2), 120, "com.microsoft.bmp"), (Size{56, 33}));
  // A count of zero must lead to the same picture as an explicit two.
  EXPECT_EQ(thumbnailSize(bmpCountingColours(0), 120, "com.microsoft.bmp"), (Size{56, 33}));
  // Three would reach into the pixels.
  EXPECT_FALSE(thumbnailSize(bmpCountingColours(3), 120, "com.microsoft.bmp"));
}

TEST(ImageSource, ReadsTheSizeEachHeaderDeclares) {
  const std::vector<uint8_t> png = pictureData(40, 30, PictureFormat::Png);
  const std::vector<uint8_t> jpeg = pictureData(40, 30, PictureFormat::Jpeg);
  // Ten bytes suffice, as the size directly follows the signature, low byte first: 0x2C, 0x01 is
  // 0x012C = 300.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0xC8, 0x00};
  // The directory starts at offset 8 with a count of two entries of 12 bytes each. Width is stored
  // as a 16-bit value and height as a 32-bit one, so both field widths are read.
  const std::vector<uint8_t> tiff = {'M', 'M', 0, 42, 0, 0, 0, 8,  0, 2,  //
                                     1, 0, 0, 3, 0, 0, 0, 1, 0x01, 0x2C, 0, 0,  //
                                     1, 1, 0, 4, 0, 0, 0, 1, 0, 0, 0, 200};
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    PictureType type;
    std::optional<DeclaredSize> size;
  };
  // The photo with orientation 6 answers 80 × 40, the size as stored; turning is left to the
  // thumbnail. A PNG keeps its width in bytes 16 to 19, so a cut at 18 falls inside it. The TIFF
  // cut to 12 bytes ends two bytes into its first directory entry.
  const Case cases[] = {
      {"PNG", png, PictureType::Png, DeclaredSize{40, 30}},
      {"JPEG", jpeg, PictureType::Jpeg, DeclaredSize{40, 30}},
      {"JPEG with EXIF before its frame", turnedPhotoData(80, 40, 6), PictureType::Jpeg,
       DeclaredSize{80, 40}},
      {"GIF", gif, PictureType::Gif, DeclaredSize{300, 200}},
      {"TIFF, big-endian", tiff, PictureType::Tiff, DeclaredSize{300, 200}},
      {"a PNG read as a JPEG", png, PictureType::Jpeg, std::nullopt},
      {"a PNG cut inside its header", {png.begin(), png.begin() + 18}, PictureType::Png,
       std::nullopt},
      {"a TIFF whose directory lies past its end", {tiff.begin(), tiff.begin() + 12},
       PictureType::Tiff, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(declaredSize(c.data, c.type), c.size);
  }
}

}  // namespace
}  // namespace tavilune::platform::sim
