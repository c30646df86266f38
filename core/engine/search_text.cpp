// The text a search of the Flow reads from a copy: every representation that
// carries text, decoded strictly; binary data is never read.
#include "core/engine/search_text.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/item/text_decoding.h"

namespace tavilune::core {
namespace {

constexpr std::array<std::string_view, 5> kUtf8TextTypes = {
    "public.utf8-plain-text", "public.plain-text", "NSStringPboardType", "public.url",
    "NSURLPboardType"};
constexpr std::string_view kUtf16TextType = "public.utf16-plain-text";

// Without a byte-order mark the text is taken as little-endian.
std::optional<std::string> utf16_text(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return strict_utf16(bytes.subspan(2), /*big_endian=*/true);
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return strict_utf16(bytes.subspan(2), /*big_endian=*/false);
  }
  return strict_utf16(bytes, /*big_endian=*/false);
}

std::optional<std::string> text_of(const Representation& rep) {
  if (rep.type_identifier == kUtf16TextType) return utf16_text(rep.data());
  for (std::string_view type : kUtf8TextTypes) {
    if (rep.type_identifier != type) continue;
    if (auto text = strict_utf8(rep.data())) return std::string(*text);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string search_text_of(const ClipboardEntry& entry) {
  std::string joined;
  bool first = true;
  for (const auto& rep : entry.representations) {
    auto text = text_of(rep);
    if (!text) continue;
    if (!first) joined += '\n';
    joined += *text;
    first = false;
  }
  return joined;
}

}  // namespace tavilune::core
