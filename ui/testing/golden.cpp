/*
 * Compares a drawing with its stored PNG byte by byte, or replaces that PNG when the update
 * variable is set. Each overload of expect first brings its input to a cairo surface: a node tree
 * is laid out and drawn on a canvas, a PNG file is loaded. All then reach compare, with a callback
 * that can save the drawing. It serves both to write a golden and to leave the actual picture in
 * the temporary folder after a mismatch.
 */
#include "ui/testing/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/render.h"

namespace tavilune::ui::testing {

namespace {

// Channels may differ this much (of 255) where antialiasing or the font
// rasteriser of another machine rounds differently.
constexpr int kTolerance = 6;

}  // namespace

// Under the checkout this file lies in; when the compiler was given a path
// relative to the build folder, found by walking up from the test executable.
std::filesystem::path checkoutFolder(const std::string& folder) {
  // Drops the file name and two folders: /src/ui/testing/golden.cpp gives /src, so the count
  // depends on how deep this file lies.
  const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / folder;
  if (here.is_absolute()) return here;
  std::error_code error;
  // If the link cannot be read the path is empty, the loop is skipped and the relative path is
  // returned.
  for (auto dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path(); !dir.empty();
       dir = dir.parent_path()) {
    const auto candidate = dir / folder;
    if (std::filesystem::is_directory(candidate)) return candidate;
    // The root is its own parent, so without this the walk would never end.
    if (dir == dir.root_path()) break;
  }
  return here;
}

void Goldens::expect(const CairoCanvas& canvas, const std::string& name) const {
  compare(canvas.surface(), name, [&](const std::string& path) { return canvas.writePng(path); });
}

void Goldens::expect(const std::filesystem::path& png, const std::string& name) const {
  cairo_surface_t* drawn = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(drawn) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(drawn);
    FAIL() << "no picture " << png;
  }
  compare(drawn, name, [&](const std::string& path) {
    std::error_code error;
    std::filesystem::copy_file(png, path, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
  });
  // A FAIL in compare returns only from compare, so the surface is still released here.
  cairo_surface_destroy(drawn);
}

void Goldens::compare(cairo_surface_t* drawn, const std::string& name,
                      const std::function<bool(const std::string&)>& write) const {
  const auto path = checkoutFolder(folder_) / (name + ".png");
  const char* update = std::getenv("TAVILUNE_UPDATE_GOLDENS");
  // Only exactly "1" writes; this comes before the golden is loaded, so one that does not exist
  // yet can be made.
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(write(path.string())) << path;
    return;
  }
  cairo_surface_t* golden = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(golden) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(golden);
    FAIL() << "no golden picture " << path << " (write it with scripts/update-goldens)";
  }
  const auto actual = std::filesystem::temp_directory_path() / ("tavilune-actual-" + name + ".png");
  const int w = cairo_image_surface_get_width(golden), h = cairo_image_surface_get_height(golden);
  const int drawnWidth = cairo_image_surface_get_width(drawn), drawnHeight = cairo_image_surface_get_height(drawn);
  // The loop below walks both pictures by the golden's size, so unequal sizes must stop here.
  if (w != drawnWidth || h != drawnHeight) {
    write(actual.string());
    cairo_surface_destroy(golden);
    FAIL() << name << ": size " << drawnWidth << "×" << drawnHeight << " differs from the golden's " << w << "×" << h
           << "; drawn as " << actual;
  }
  // Cairo requires pending drawing to be flushed before pixels are read directly.
  cairo_surface_flush(drawn);
  const unsigned char* a = cairo_image_surface_get_data(golden);
  const unsigned char* b = cairo_image_surface_get_data(drawn);
  const int sa = cairo_image_surface_get_stride(golden), sb = cairo_image_surface_get_stride(drawn);
  int worst = 0, differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x) {
      const int d = std::abs(int(a[y * sa + x]) - int(b[y * sb + x]));
      worst = std::max(worst, d);
      // A difference of 6 passes, 7 counts; one such channel fails the picture.
      if (d > kTolerance) ++differing;
    }
  cairo_surface_destroy(golden);
  if (differing > 0) write(actual.string());
  EXPECT_EQ(differing, 0) << name << ": " << differing << " channels differ by more than " << kTolerance
                          << " (worst " << worst << "); drawn as " << actual;
}

void Goldens::expect(const Node& root, const Environment& env, Size size, const std::string& name) const {
  static const PangoTextMeasurer measurer;
  CairoCanvas canvas(size, 2);
  draw(layout(root, env, size, measurer), canvas);
  expect(canvas, name);
}

}  // namespace tavilune::ui::testing
