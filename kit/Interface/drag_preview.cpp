#include "kit/Interface/drag_preview.h"

#include <algorithm>

#include "core/ingest/capture_plan.h"
#include "kit/Interface/item_kind.h"
#include "kit/Paste/file_url.h"
#include "ui/text.h"

namespace tavilune::kit {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool isSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// The code point starting at `at` and its length; a broken sequence reads as
// one byte that is no space.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
  char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
    c = (c << 6) | (next & 0x3F);
  }
  return {c, length};
}

std::size_t codePointStartBefore(std::string_view text, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
    --start;
  return start;
}

bool offersType(const std::vector<std::string>& types, const char* type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// One type of one item, when the item offers it and gives bytes.
std::optional<platform::PasteboardBytes> dataOf(platform::Pasteboard& drag,
                                                const std::vector<std::string>& offered,
                                                std::size_t item, const char* type) {
  if (!offersType(offered, type)) return std::nullopt;
  auto bytes = drag.data(item, type);
  if (!bytes || !*bytes) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> DragPreview::titleOf(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const auto [c, length] = decodeAt(text, begin);
    if (!isSpace(c)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t start = codePointStartBefore(text, end);
    const auto [c, length] = decodeAt(text, start);
    if (start + length != end || !isSpace(c)) break;
    end = start;
  }
  if (begin == end) return std::nullopt;

  // Only a window at the start is split into clusters, so a huge text costs
  // no more than a short one; it grows while one cluster could still be cut.
  const std::string_view trimmed = text.substr(begin, end - begin);
  std::size_t window = std::min<std::size_t>(trimmed.size(), (titleLength + 1) * 8);
  std::size_t cut = trimmed.size();
  for (;;) {
    while (window < trimmed.size() && (static_cast<unsigned char>(trimmed[window]) & 0xC0) == 0x80)
      ++window;
    const auto ends = ui::graphemeEnds(std::string(trimmed.substr(0, window)), titleLength + 1, 0);
    if (ends.headEnds.size() > titleLength) {
      cut = ends.headEnds[titleLength - 1];
      break;
    }
    if (window == trimmed.size()) break;
    window = std::min(trimmed.size(), window * 4);
  }
  std::string_view kept = trimmed.substr(0, cut);
  kept = kept.substr(0, std::min(kept.find('\n'), kept.find('\r')));
  return std::string(kept);
}

std::optional<PileItem> DragPreview::read(platform::Pasteboard& drag,
                                          const platform::DataDetector* detector) {
  const auto items = drag.itemTypes();
  if (!items) return std::nullopt;
  std::vector<std::string> types;
  for (const auto& item : *items) types.insert(types.end(), item.begin(), item.end());

  PileItem preview;
  preview.id = id;
  if (core::confidential_kind(types)) {
    // Marked not to be kept: the place is shown, never what it holds.
    preview.kind = offersType(types, platform::pasteboardType::fileURL) ? ItemKind::file : ItemKind::text;
    return preview;
  }
  for (std::size_t i = 0; i < items->size(); ++i) {
    const auto bytes = dataOf(drag, (*items)[i], i, platform::pasteboardType::fileURL);
    if (!bytes) continue;
    if (const auto path = FileURL::path(Bytes(**bytes))) {
      preview.kind = ItemKind::file;
      preview.title = FileURL::lastPathComponent(*path);
      return preview;
    }
  }
  // The plain text is the first item's that offers it.
  for (std::size_t i = 0; i < items->size(); ++i) {
    if (!offersType((*items)[i], platform::pasteboardType::string)) continue;
    const auto bytes = dataOf(drag, (*items)[i], i, platform::pasteboardType::string);
    if (!bytes) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>((*bytes)->data()), (*bytes)->size());
    auto title = titleOf(text);
    if (!title) return std::nullopt;
    preview.kind = KindDetector::kind("text", *title, detector);
    preview.title = std::move(*title);
    return preview;
  }
  return std::nullopt;
}

std::optional<PileItem> DragPreview::of(platform::Pasteboard& drag) {
  const int64_t count = drag.changeCount();
  if (known_ && known_->pasteboard == &drag && known_->changeCount == count) return known_->preview;
  auto hold = access_.hold();
  if (!hold) return std::nullopt;
  // The count read under the lock names what is read.
  known_ = Known{&drag, drag.changeCount(), read(drag, detector_)};
  return known_->preview;
}

}  // namespace tavilune::kit
