// Thumbnails are decoded on a cache miss only, once at a time for a copy; a
// picture whose data the image source cannot or will not read gets none, and
// that is remembered.
#include "app/Features/entry_thumbnails.h"

#include <optional>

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
    : needs_(std::move(needs)),
      decoding_(needs_.executor.serialQueue(queueName)) {
  TAVILUNE_CHECK(needs_.representations);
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
    decode(id, std::move(representation));
    return nullptr;
  }
  return nullptr;
}

// The bytes are the engine's shared buffer: handing them over copies nothing.
void EntryThumbnails::decode(const std::string& id, core::RepresentationData picture) {
  decodingNow_.insert(id);
  decoding_.post([images = &needs_.images, main = &needs_.executor.main(),
                  weak = std::weak_ptr(alive_), id, picture = std::move(picture)] {
    std::optional<platform::Image> image =
        images->thumbnail(picture.data, picture.type_identifier, maxPixelSize);
    Picture decoded;
    if (image) {
      image->pointWidth = image->width * 0.5;
      image->pointHeight = image->height * 0.5;
      decoded = shared(std::move(*image));
    }
    main->post([weak, id, decoded = std::move(decoded)] {
      if (const auto self = weak.lock()) (*self)->arrived(id, decoded);
    });
  });
}

void EntryThumbnails::arrived(const std::string& id, Picture picture) {
  TAVILUNE_CHECK_MAIN_THREAD();
  decodingNow_.erase(id);
  if (!picture) {
    failed_.set(id, std::make_shared<const bool>(true));
    return;
  }
  cache_.set(id, std::move(picture));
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
