/*
 * Builds the items to be written, as typed entries whose bytes are held by shared pointer.
 */
#include "platform/pasteboard.h"

#include <algorithm>

namespace tavilune::platform {

PasteboardBytes pasteboardBytes(std::string_view text) {
  // Copies the text, so the bytes outlive the view; empty text gives an empty buffer, not null.
  return std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end());
}

void PasteboardItem::set(std::string type, PasteboardBytes bytes, PasteboardBytes appended) {
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& entry) { return entry.type == type; });
  // Both pieces are replaced, so leaving out `appended` drops an earlier second piece.
  if (found != entries.end()) {
    found->bytes = std::move(bytes);
    found->appended = std::move(appended);
    return;
  }
  entries.push_back({std::move(type), std::move(bytes), std::move(appended)});
}

std::vector<std::string> PasteboardItem::types() const {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) out.push_back(entry.type);
  return out;
}

}  // namespace tavilune::platform
