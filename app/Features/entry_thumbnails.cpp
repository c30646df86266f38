// Thumbnails are decoded on a cache miss only, once at a time for a copy; a
// picture whose data the image source cannot or will not read, or whose
// decode outlasts its deadline, gets none, and that is remembered.
#include "app/Features/entry_thumbnails.h"

#include <optional>
#include <utility>

#include "base/check.h"
#include "base/main_thread.h"
#include "core/item/representation.h"
#include "kit/Paste/file_url.h"

namespace tavilune::app {
namespace {

constexpr std::string_view kImageType = "public.image";
constexpr std::string_view kDataType = "public.data";

// What follows the last "." of the last piece of a path; empty when none.
std::string_view extensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

EntryThumbnails::Picture shared(platform::Image image) {
  return std::make_shared<const platform::Image>(std::move(image));
}

}  // namespace

EntryThumbnails::EntryThumbnails(Needs needs)
    : needs_(std::move(needs)), decoding_(&decodingQueue(queueName)) {
  TAVILUNE_CHECK(needs_.representations);
  inbox_->main = &needs_.executor.main();
  inbox_->owner = this;
}

EntryThumbnails::~EntryThumbnails() {
  std::lock_guard held(inbox_->lock);
  inbox_->main = nullptr;
  inbox_->owner = nullptr;
}

// A decoder that never returns must not hold up quitting.
platform::Queue& EntryThumbnails::decodingQueue(const std::string& name) {
  platform::Queue& queue = needs_.executor.serialQueue(name);
  needs_.executor.mayLeaveRunning(queue);
  return queue;
}

void EntryThumbnails::whenArrived(std::function<void(const std::string& id)> arrived) {
  TAVILUNE_CHECK_MAIN_THREAD();
  arrivals_.push_back(std::move(arrived));
}

EntryThumbnails::Picture EntryThumbnails::image(const core::EntryView& entry) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (entry.kind == "image") return thumbnail(entry.id);
  if (entry.kind == "file") return fileIcon(entry);
  return nullptr;
}

EntryThumbnails::Picture EntryThumbnails::thumbnail(const std::string& id) {
  if (Picture cached = cache_.object(id)) return cached;
  if (failed_.object(id) || decodingNow_.contains(id)) return nullptr;
  for (core::RepresentationData& representation : needs_.representations(id)) {
    if (!needs_.types.conforms(representation.type_identifier, kImageType)) continue;
    decodingNow_.insert(id);
    waiting_.push_back({.id = id, .picture = std::move(representation)});
    decodeNext();
    return nullptr;
  }
  return nullptr;
}

// The bytes are the engine's shared buffer: handing them over copies nothing.
// The decode holds all it touches once the decoder returns: its own copies
// and the inbox, which is closed when this goes.
void EntryThumbnails::decodeNext() {
  if (inFlight_ != 0 || waiting_.empty()) return;
  Waiting next = std::move(waiting_.front());
  waiting_.pop_front();
  const std::uint64_t decode = ++decodes_;
  inFlight_ = decode;
  inFlightId_ = next.id;
  deadline_ = needs_.executor.main().startTimer(decodeDeadline, [this, decode] { overran(decode); });
  decoding_->post([images = &needs_.images, inbox = inbox_, decode,
                   picture = std::move(next.picture)] {
    std::optional<platform::Image> image =
        images->thumbnail(picture.data, picture.type_identifier, maxPixelSize);
    Picture decoded;
    if (image) {
      image->pointWidth = image->width * 0.5;
      image->pointHeight = image->height * 0.5;
      decoded = shared(std::move(*image));
    }
    std::lock_guard held(inbox->lock);
    if (inbox->main == nullptr) return;
    // The owner is set and cleared on the main thread only, so the arrival
    // reads it without the lock: waiting there for this thread to let go
    // after its post held the main thread's turn up by milliseconds.
    inbox->main->post([inbox, decode, decoded = std::move(decoded)] {
      if (inbox->owner != nullptr) inbox->owner->arrived(decode, decoded);
    });
  });
}

void EntryThumbnails::arrived(std::uint64_t decode, Picture picture) {
  TAVILUNE_CHECK_MAIN_THREAD();
  // A picture given up at its deadline is not taken when it comes after all.
  if (decode != inFlight_) return;
  deadline_.invalidate();
  finish(std::move(picture));
}

void EntryThumbnails::overran(std::uint64_t decode) {
  TAVILUNE_CHECK_MAIN_THREAD();
  if (decode != inFlight_) return;
  // Its queue stays inside the decoder: later pictures go to a fresh one.
  decoding_ = &decodingQueue(std::string(queueName) + ".after-" + std::to_string(++queuesLeft_));
  finish(nullptr);
}

void EntryThumbnails::finish(Picture picture) {
  const std::string id = std::exchange(inFlightId_, {});
  inFlight_ = 0;
  decodingNow_.erase(id);
  if (!picture) {
    failed_.set(id, std::make_shared<const bool>(true));
    decodeNext();
    return;
  }
  cache_.set(id, std::move(picture));
  decodeNext();
  for (const auto& told : arrivals_) told(id);
}

EntryThumbnails::Picture EntryThumbnails::fileIcon(const core::EntryView& entry) {
  Picture fallback;
  for (const core::RepresentationData& representation : needs_.representations(entry.id)) {
    if (representation.type_identifier != core::kFileUrl) continue;
    const std::optional<std::string> path = kit::FileURL::path(representation.data);
    if (!path) continue;
    if (needs_.files.exists(*path)) return shared(needs_.icons.iconForFile(*path));
    // A file gone may still say what kind of file it was.
    if (!fallback) fallback = icon(extensionOf(*path), needs_.types, needs_.icons);
  }
  if (fallback) return fallback;
  return icon(extensionOf(entry.preview), needs_.types, needs_.icons);
}

EntryThumbnails::Picture EntryThumbnails::icon(std::string_view fileExtension,
                                               const platform::UniformTypes& types,
                                               const platform::Icons& icons) {
  if (fileExtension.empty()) return nullptr;
  const std::optional<std::string> type = types.typeForExtension(fileExtension, kDataType);
  if (!type) return nullptr;
  return shared(icons.iconForType(*type));
}

}  // namespace tavilune::app
