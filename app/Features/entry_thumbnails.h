// The small picture the bar and the pile show for a copy: a thumbnail of an
// image copy, kept in a small cache because they ask on every refresh, or the
// icon of a file copy, made anew each time as the file may have changed.
// A thumbnail is decoded on a queue of its own, never on the main thread: a
// copy shows its kind's cap until its picture arrives on the main queue and
// the views that show it are told. One picture is decoded at a time, within
// a deadline: a decode that outlasts it is given up (its picture gets none,
// even should it end later) and its queue, still inside the decoder, is left
// to it; later pictures go to a fresh queue. Quitting never waits on a
// decode. Main thread; the executor outlives it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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
  // Far beyond any picture's decode at thumbnail size (a 48-megapixel photo
  // takes a fraction of a second): only a decoder that will not end meets it.
  static constexpr platform::Nanoseconds decodeDeadline = std::chrono::seconds(5);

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
  ~EntryThumbnails();
  EntryThumbnails(const EntryThumbnails&) = delete;
  EntryThumbnails& operator=(const EntryThumbnails&) = delete;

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
  // Where a decode's picture is handed in: closed when this goes, so a decode
  // that ends after it (or after the executor) touches nothing gone.
  struct Inbox {
    std::mutex lock;
    platform::Queue* main = nullptr;  // under `lock`: a decoding thread reads it
    EntryThumbnails* owner = nullptr;  // the main thread's alone
  };
  struct Waiting {
    std::string id;
    core::RepresentationData picture;
  };

  Picture thumbnail(const std::string& id);
  platform::Queue& decodingQueue(const std::string& name);
  void decodeNext();
  void arrived(std::uint64_t decode, Picture picture);
  void overran(std::uint64_t decode);
  void finish(Picture picture);
  Picture fileIcon(const core::EntryView& entry);

  Needs needs_;
  platform::Queue* decoding_;
  std::size_t queuesLeft_ = 0;  // queues given up inside a decode
  platform::MemoryCache<platform::Image> cache_{cachedThumbnails};
  platform::MemoryCache<bool> failed_{rememberedFailures};
  std::set<std::string> decodingNow_;  // waiting or being decoded
  std::deque<Waiting> waiting_;
  std::uint64_t decodes_ = 0;  // decodes started; each is known by its number
  std::uint64_t inFlight_ = 0;  // the one being decoded, 0 for none
  std::string inFlightId_;
  platform::Timer deadline_;
  std::vector<std::function<void(const std::string&)>> arrivals_;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace tavilune::app
