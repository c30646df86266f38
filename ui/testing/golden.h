// Reviewed pictures: a drawing is compared with its PNG in a goldens folder,
// within a small per-pixel tolerance. With TAVILUNE_UPDATE_GOLDENS=1 in the
// environment the pictures are written instead (scripts/update-goldens).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/cairo_canvas.h"
#include "ui/environment.h"
#include "ui/node.h"

namespace tavilune::ui::testing {

// A folder of the checkout, such as "paper/Resources", for tests that read
// files kept beside the sources.
std::filesystem::path checkoutFolder(const std::string& folder);

class Goldens {
 public:
  // `folder` relative to the checkout, such as "kit/Interface/goldens".
  explicit Goldens(std::string folder) : folder_(std::move(folder)) {}

  // Draws `root` in `size` at 2× on a transparent picture and compares it.
  void expect(const Node& root, const Environment& env, Size size, const std::string& name) const;
  // Compares (or writes) `canvas` as <folder>/<name>.png.
  void expect(const CairoCanvas& canvas, const std::string& name) const;
  // The same for a picture already written to a PNG file.
  void expect(const std::filesystem::path& png, const std::string& name) const;

 private:
  // Compares `drawn` with the golden; `write` writes the drawing to a path.
  void compare(cairo_surface_t* drawn, const std::string& name,
               const std::function<bool(const std::string&)>& write) const;

  std::string folder_;
};

}  // namespace tavilune::ui::testing
