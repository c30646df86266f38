#include "kit/Interface/drag_writers.h"

#include <span>

#include "kit/Paste/file_path_form.h"
#include "kit/Paste/file_url.h"

namespace tavilune::kit {

std::vector<platform::PasteboardItem> DragWriters::of(const std::vector<core::RepresentationData>& representations,
                                                      const platform::Workspace& workspace) {
  std::vector<platform::PasteboardItem> files;
  for (const auto& r : representations) {
    if (r.type_identifier != platform::pasteboardType::fileURL) continue;
    // An address that does not read as a file is not offered as one.
    const auto path = FileURL::path(std::span<const std::uint8_t>(r.data.data(), r.data.size()));
    if (!path) continue;
    platform::PasteboardItem item;
    // The receiving application may not resolve a reference; a path it can open.
    item.set(platform::pasteboardType::fileURL,
             platform::pasteboardBytes(FileURL::address(FilePathForm::of(std::move(*path), workspace))));
    files.push_back(std::move(item));
  }
  if (!files.empty()) return files;
  if (representations.empty()) return {};
  platform::PasteboardItem item;
  for (const auto& r : representations) item.set(r.type_identifier, r.data.shared());
  return {std::move(item)};
}

}  // namespace tavilune::kit
