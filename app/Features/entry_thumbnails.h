// The small picture the bar and the pile show for a copy: a thumbnail of an
// image copy, kept in a small cache because they ask on every refresh, or the
// icon of a file copy, made anew each time as the file may have changed.
// Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/flow_entry.h"
#include "core/engine/representation_data.h"
#include "platform/file_probe.h"
#include "platform/icons.h"
#include "platform/image.h"
#include "platform/image_source.h"
#include "platform/memory_cache.h"
#include "platform/uniform_types.h"

namespace tavilune::app {

class EntryThumbnails {
 public:
  using Picture = std::shared_ptr<const platform::Image>;

  // Thumbnails are at most this many pixels on their longer side, shown at
  // half as many points for a display of two pixels per point.
  static constexpr int32_t maxPixelSize = 120;
  static constexpr std::size_t cachedThumbnails = 64;

  struct Needs {
    // The stored representations of a copy, as the Flow store reads them
    // from the engine; none for an id the Flow does not hold.
    std::function<std::vector<core::RepresentationData>(const std::string& id)> representations;
    const platform::ImageSource* images = nullptr;
    const platform::UniformTypes* types = nullptr;
    const platform::Icons* icons = nullptr;
    platform::FileProbe* files = nullptr;
  };

  explicit EntryThumbnails(Needs needs);

  // The thumbnail of an "image" copy (the same object while it is cached),
  // the icon of a "file" copy, or null.
  Picture image(const core::EntryView& entry);

  // The icon of the type a file name extension names, when that type is data.
  static Picture icon(std::string_view fileExtension, const platform::UniformTypes& types,
                      const platform::Icons& icons);

 private:
  Picture thumbnail(const std::string& id);
  Picture fileIcon(const core::EntryView& entry);

  Needs needs_;
  platform::MemoryCache<platform::Image> cache_{cachedThumbnails};
};

}  // namespace tavilune::app
