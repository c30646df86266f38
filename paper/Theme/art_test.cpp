/*
 * Tests the pictures from their names to the drawn tile: the lookup of the bundle and its files,
 * the library that decodes and remembers them, then the tile and the icon. The file tests build
 * their folders on disk through Folder, and the library tests write generated JPEG data there, so
 * sizes are known exactly. Only the golden test at the end uses the checkout's own pictures.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "paper/Theme/art_bundle.h"
#include "paper/Theme/art_library.h"
#include "paper/Theme/art_tile.h"
#include "paper/Theme/paper_root.h"
#include "paper/Theme/tavilune_icon.h"
#include "platform/sim/image_source.h"
#include "platform/sim/picture_data.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace art_test {
namespace {

namespace fs = std::filesystem;
using platform::sim::PictureFormat;

const ui::testing::Goldens kGoldens("paper/Theme/goldens");

// A fresh folder, removed at the end of the test.
class Folder {
 public:
  // The process id keeps parallel test runs apart and the counter keeps two folders of one test
  // apart. Clearing first removes what an earlier process with the same id may have left.
  Folder() : path_(fs::temp_directory_path() / ("art-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path make(const fs::path& relative) const {
    fs::create_directories(path_ / relative);
    return path_ / relative;
  }
  void write(const fs::path& relative, const std::vector<uint8_t>& bytes) const {
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
  }

 private:
  static inline int next_ = 0;
  fs::path path_;
};

TEST(PaperArt, ResourceNamesAndBack) {
  const std::pair<PaperArt, const char*> names[] = {
      {PaperArt::severalItems, "une-copie-plusieurs-elements"},
      {PaperArt::pasteAll, "coller-et-avancer"},
      {PaperArt::records, "enregistrements"},
      {PaperArt::destinationMode, "destination-mode"},
      {PaperArt::capture, "capture"},
      {PaperArt::pasteWhatFits, "ce-qui-convient"},
      {PaperArt::order, "ordre-1-2-3"},
      {PaperArt::staysOnThisMac, "tout-reste-sur-le-mac"},
  };
  // The loop reads names by an index of allPaperArt, so the lengths must match before it runs. The
  // table also fixes the order of the pictures.
  ASSERT_EQ(std::size(names), allPaperArt.size());
  for (std::size_t i = 0; i < allPaperArt.size(); ++i) {
    EXPECT_EQ(allPaperArt[i], names[i].first);
    EXPECT_EQ(resourceName(names[i].first), names[i].second);
    EXPECT_EQ(paperArtNamed(names[i].second), names[i].first);
  }
  EXPECT_EQ(paperArtNamed("records"), std::nullopt);  // a case name is not a resource name
  EXPECT_EQ(paperArtNamed(""), std::nullopt);
}

TEST(ArtBundle, SoughtInTheApplicationsFoldersThenTheCodes) {
  Folder f;
  const BundlePlace app{f.make("Apps/Tavilune.app"), f.make("Apps/Tavilune.app/Resources")};
  const BundlePlace code{f.make("Frameworks/Kit.framework"), std::nullopt};
  // Three folders for the application and two for the code, which has no resource folder. The list
  // is made without looking at the disk, so the same one serves each search below while bundles
  // are added.
  const auto folders = artBundleFolders(app, code);
  EXPECT_EQ(folders, (std::vector<fs::path>{*app.resources, app.folder, f.path() / "Apps", code.folder,
                                            f.path() / "Frameworks"}));

  EXPECT_EQ(findArtBundle(folders), std::nullopt);
  // Beside the application, when it is in neither its resources nor its folder.
  const fs::path beside = f.make(fs::path("Apps") / artBundleName);
  // The code's own folder comes fourth in the list and the folder beside the application third, so
  // this second bundle changes nothing.
  f.make(fs::path("Frameworks/Kit.framework") / artBundleName);
  EXPECT_EQ(findArtBundle(folders), beside);
  // The one in the application's resources wins over every other.
  const fs::path inResources = f.make(fs::path("Apps/Tavilune.app/Resources") / artBundleName);
  EXPECT_EQ(findArtBundle(folders), inResources);
  // A file of that name is not a bundle.
  Folder g;
  g.write(artBundleName, {1, 2, 3});
  EXPECT_EQ(findArtBundle({g.path()}), std::nullopt);
}

TEST(ArtBundle, APictureAtTheTopWinsOverOneInTheArtFolder) {
  Folder f;
  f.write("capture.jpg", {1});
  f.write("art/capture.jpg", {2});
  f.write("art/ordre-1-2-3.jpg", {3});
  EXPECT_EQ(artFile(f.path(), PaperArt::capture), f.path() / "capture.jpg");
  EXPECT_EQ(artFile(f.path(), PaperArt::order), f.path() / "art" / "ordre-1-2-3.jpg");
  EXPECT_EQ(artFile(f.path(), PaperArt::records), std::nullopt);
}

TEST(ArtBundle, TheProcessBundleIsSoughtOnceBesideTheExecutable) {
  // Test executables have no bundle beside them; asking again gives the same answer.
  const auto& first = processArtBundle();
  // Compares addresses: the same stored object must come back, not merely an equal one.
  EXPECT_EQ(&processArtBundle(), &first);
}

class ArtLibraryTest : public ::testing::Test {
 protected:
  Folder bundle;
  platform::sim::ImageSource images;
};

TEST_F(ArtLibraryTest, DecodedOncePerPictureAndSizeCoveringWithItsShorterSide) {
  bundle.write("capture.jpg", platform::sim::pictureData(640, 480, PictureFormat::Jpeg));
  ArtLibrary library(bundle.path(), images);
  const auto picture = library.picture(PaperArt::capture, 120);
  ASSERT_TRUE(picture);
  // The longer side bound to 120 gives 120 by 90, too short for the tile, so the file is decoded
  // again at 160. Both decodes belong to one load and count as 1.
  EXPECT_EQ(picture->size().height, 120);  // the shorter side covers the tile
  EXPECT_EQ(picture->size().width, 160);
  EXPECT_EQ(library.decodes(), 1);
  EXPECT_TRUE(library.picture(PaperArt::capture, 120));
  EXPECT_EQ(library.decodes(), 1);
  EXPECT_TRUE(library.picture(PaperArt::capture, 60));
  // The size is part of the key, so asking for 60 loads the file again even though a larger
  // picture is held.
  EXPECT_EQ(library.decodes(), 2);
  // Never enlarged past the file's own size.
  EXPECT_EQ(library.picture(PaperArt::capture, 2000)->size().width, 640);
}

TEST_F(ArtLibraryTest, WhatShowsNoPicture) {
  // A header declaring a picture past the decoder's cap, a file that is no
  // picture, one too large to read, and a missing one.
  bundle.write("capture.jpg", platform::sim::declaringSize(platform::sim::pictureData(64, 48, PictureFormat::Jpeg),
                                                           PictureFormat::Jpeg, 60000, 60000));
  bundle.write("ordre-1-2-3.jpg", {'n', 'o', 't'});
  // One byte over the limit, so it is turned away by its length before the count goes up.
  bundle.write("enregistrements.jpg", std::vector<uint8_t>(ArtLibrary::maxFileBytes + 1, 0xFF));
  ArtLibrary library(bundle.path(), images);
  // Each picture is asked for twice to show that a failure is remembered. pasteAll has no file and
  // stops before decoding.
  for (PaperArt art : {PaperArt::capture, PaperArt::order, PaperArt::records, PaperArt::pasteAll}) {
    EXPECT_FALSE(library.picture(art, 100)) << resourceName(art);
    EXPECT_FALSE(library.picture(art, 100)) << resourceName(art);
  }
  EXPECT_EQ(library.decodes(), 2);  // each refused file read once; the large one never
  EXPECT_FALSE(ArtLibrary(std::nullopt, images).picture(PaperArt::capture, 100));
}

TEST_F(ArtLibraryTest, TheTileCoversItsZoomedSquareClippedToItsCorners) {
  bundle.write("capture.jpg", platform::sim::pictureData(400, 300, PictureFormat::Jpeg));
  auto library = std::make_shared<ArtLibrary>(bundle.path(), images);
  ui::FakeTextMeasurer measurer;
  // The picture covers a centred square of 120 × zoom. At 1.2 that is 144, so 400 by 300 becomes
  // 192 by 144, placed at (120 - 192) / 2 = -36 and (120 - 144) / 2 = -12. Decoding at 2× asks for
  // 288 pixels.
  const struct {
    double zoom;
    ui::Rect picture;
    int pixels;  // decoded to cover at 2×
  } cases[] = {{1, {-20, 0, 160, 120}, 240}, {1.2, {-36, -12, 192, 144}, 288}, {0.5, {20, 30, 80, 60}, 120}};
  for (const auto& c : cases) {
    ui::Environment env;
    env.set<ArtLibraryKey>(library);
    ui::RecordingCanvas rec;
    ui::draw(ui::layout(ui::view(ArtTile{PaperArt::capture, 120, c.zoom, 16}), env, {120, 120}, measurer), rec);
    const auto images = rec.entries(ui::RecordingCanvas::Op::Image);
    ASSERT_EQ(images.size(), 1u) << c.zoom;
    EXPECT_EQ(images[0].bounds, c.picture) << c.zoom;
    // Asks at the size the tile should have used. Had the tile used another, this would load once
    // more and the final count would pass 3.
    EXPECT_EQ(library->picture(PaperArt::capture, c.pixels)->size().height, c.pixels);
  }
  EXPECT_EQ(library->decodes(), 3);
}

TEST(ArtTile, HiddenFromScreenReadersAndTheIconToo) {
  ui::FakeTextMeasurer measurer;
  for (const ui::Node& n : {ui::view(ArtTile{PaperArt::records, 100, 1, 12}), ui::view(TaviluneIcon{64, true, false})}) {
    const auto laid = ui::layout(n, {}, {120, 120}, measurer);
    EXPECT_TRUE(ui::accessibilityTree(laid, {0, 0}).empty());
  }
}

TEST(TaviluneIcon, RimWidthAndVariants) {
  // The rims fit size × 10 / 1024 with a least width of 0.5, halved when flat. At 16 the product
  // is about 0.16 and is raised to 0.5; the flat one is 0.25, so the halving comes after the
  // limit.
  const struct {
    double size;
    bool flat;
    double rim;
  } cases[] = {{1024, false, 10}, {1024, true, 5}, {128, false, 1.25}, {51.2, false, 0.5}, {16, false, 0.5},
               {16, true, 0.25}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ((TaviluneIcon{c.size, true, c.flat}.rimWidth()), c.rim) << c.size;

  // The variants differ in the plate, its rim and the well only.
  const auto drawn = [](bool light) {
    ui::RecordingCanvas rec;
    TaviluneIcon{1024, light, false}.draw(rec);
    return rec;
  };
  const auto light = drawn(true), dark = drawn(false);
  ASSERT_EQ(light.entries().size(), dark.entries().size());
  for (std::size_t i = 0; i < light.entries().size(); ++i) {
    const auto& a = light.entries()[i];
    const auto& b = dark.entries()[i];
    EXPECT_EQ(a.path, b.path) << i;
    // Works both ways: the first three entries must differ in paint or colour, and from the fourth
    // on both must be equal.
    EXPECT_EQ(a.paint == b.paint && a.color == b.color, i >= 3) << i;
  }
  // At 1024 points the recipe is drawn one point per unit.
  EXPECT_EQ(light.entries()[0].bounds, (ui::Rect{6, 6, 1012, 1012}));
}

TEST(ArtGolden, TilesAndIcons) {
  platform::sim::ImageSource images;
  auto library =
      std::make_shared<ArtLibrary>(ui::testing::checkoutFolder("paper/Resources") / artBundleName, images);
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    env.set<ArtLibraryKey>(library);
    const bool dark = scheme == ui::ColorScheme::Dark;
    // The third tile has its library taken away, so the golden also holds the look of a tile
    // without a picture: its ground and rim.
    const ui::Node tiles = ui::HStack({ui::view(ArtTile{PaperArt::records, 96, 1.2, 14}),
                                       ui::view(ArtTile{PaperArt::order, 96, 0.5, 14}),
                                       ui::view(ArtTile{PaperArt::capture, 96, 1, 14})
                                           .environment([](ui::Environment& e) { e.set<ArtLibraryKey>(nullptr); })},
                                      16);
    const ui::Node icons = ui::HStack({ui::view(TaviluneIcon{128, true, false}), ui::view(TaviluneIcon{128, false, false}),
                                       ui::view(TaviluneIcon{128, true, true})},
                                      24);
    const ui::Node root = PaperRoot(ui::ZStack(
        {ui::Fill(ui::Shape::rectangle(), dark ? ui::RGBA(30, 30, 30, 1) : ui::RGBA::white(1)), ui::VStack({tiles, icons}, 20)}));
    // The tiles take 3 × 96 + 2 × 16 = 320 across and the icons 3 × 128 + 2 × 24 = 432; with the
    // gap of 20 they are 244 high, so 460 by 290 holds both rows.
    kGoldens.expect(root, env, {460, 290}, dark ? "art-dark" : "art-light");
  }
}

}  // namespace
}  // namespace art_test
}  // namespace tavilune::paper
