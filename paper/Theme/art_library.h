// The feature pictures read from the picture bundle, each decoded once per
// size it is shown at, through the platform's image source (whose pixel cap
// refuses a file declaring a huge picture before decoding it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "paper/Theme/paper_art.h"
#include "platform/image_source.h"
#include "ui/image.h"

namespace tavilune::paper {

class ArtLibrary {
 public:
  // A picture file larger than this is not read: ours are a few hundred kilobytes.
  static constexpr std::uintmax_t maxFileBytes = 32u << 20;

  ArtLibrary(std::optional<std::filesystem::path> bundle, const platform::ImageSource& images)
      : bundle_(std::move(bundle)), images_(images) {}

  // The picture with at least `pixels` on its shorter side (or its whole
  // size when smaller); none when there is no bundle, no file, or the file
  // is too large or refused. Main thread only.
  std::optional<ui::Image> picture(PaperArt art, int pixels);
  // How many times a file was read and decoded.
  int decodes() const { return decodes_; }

 private:
  std::optional<ui::Image> load(PaperArt art, int pixels);

  std::optional<std::filesystem::path> bundle_;
  const platform::ImageSource& images_;
  std::map<std::pair<PaperArt, int>, std::optional<ui::Image>> pictures_;
  int decodes_ = 0;
};

// The library the screens' picture tiles read from; none shows ground and rim.
struct ArtLibraryKey {
  using Value = std::shared_ptr<ArtLibrary>;
  static Value defaultValue() { return nullptr; }
};

}  // namespace tavilune::paper
