// The small picture the bar and the pile show for a copy: a thumbnail of an
// image copy, kept in a small cache because they ask on every refresh, or the
// icon of a file copy, made anew each time as the file may have changed.
// A thumbnail is decoded on a queue of its own, never on the main thread: a
// copy shows its kind's cap until its picture arrives on the main queue and
// the views that show it are told. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/flow_entry.h"
#include "core/engine/representation_data.h"
#include "platform/file_probe.h"
#include "platform/icons.h"
#include "platform/image.h"
#include "platform/executor.h"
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
  // Pictures that gave no thumbnail, remembered so that they are not decoded
  // again at every look.
  static constexpr std::size_t rememberedFailures = 256;
  static constexpr const char* queueName = "com.tavilune.thumbnails";

  struct Needs {
    // The stored representations of a copy, as the Flow store reads them
    // from the engine; none for an id the Flow does not hold.
    std::function<std::vector<core::RepresentationData>(const std::string& id)> representations;
    const platform::ImageSource& images;
    const platform::UniformTypes& types;
    const platform::Icons& icons;
    platform::FileProbe& files;
    // Decodes on its serial queue; pictures arrive on its main queue.
    platform::Executor& executor;
  };

  explicit EntryThumbnails(Needs needs);

  // The thumbnail of an "image" copy (the same object while it is cached),
  // the icon of a "file" copy, or null. An image copy not decoded yet answers
  // null and starts its decoding.
  Picture image(const core::EntryView& entry);

  // Told on the main thread, with the copy's id, when a thumbnail asked for
  // arrived: whoever shows that copy asks again.
  void whenArrived(std::function<void(const std::string& id)> arrived);

  // The icon of the type a file name extension names, when that type is data.
  static Picture icon(std::string_view fileExtension, const platform::UniformTypes& types,
                      const platform::Icons& icons);

 private:
  Picture thumbnail(const std::string& id);
  void decode(const std::string& id, core::RepresentationData picture);
  void arrived(const std::string& id, Picture picture);
  Picture fileIcon(const core::EntryView& entry);

  Needs needs_;
  platform::Queue& decoding_;
  platform::MemoryCache<platform::Image> cache_{cachedThumbnails};
  platform::MemoryCache<bool> failed_{rememberedFailures};
  std::set<std::string> decodingNow_;
  std::vector<std::function<void(const std::string&)>> arrivals_;
  std::shared_ptr<EntryThumbnails*> alive_ = std::make_shared<EntryThumbnails*>(this);
};

}  // namespace tavilune::app
