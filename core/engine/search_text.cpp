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

// At most `max_bytes` of UTF-8 come from twice as many UTF-16 bytes; a
// surrogate pair cut in two is left out whole.
std::optional<std::string> utf16_prefix(std::span<const std::uint8_t> bytes, bool big_endian,
                                        std::size_t max_bytes) {
  const std::size_t most = max_bytes > bytes.size() / 2 ? bytes.size() : max_bytes * 2;
  std::span<const std::uint8_t> read = bytes.first(most & ~std::size_t{1});
  if (read.size() >= 2 && read.size() < (bytes.size() & ~std::size_t{1})) {
    const std::size_t k = read.size() - 2;
    const auto last = static_cast<std::uint16_t>(big_endian ? (read[k] << 8) | read[k + 1]
                                                            : (read[k + 1] << 8) | read[k]);
    if (last >= 0xD800 && last <= 0xDBFF) read = read.first(k);
  }
  auto text = strict_utf16(read, big_endian);
  if (text && text->size() > max_bytes) text->resize(utf8_prefix(*text, max_bytes).size());
  return text;
}

// Without a byte-order mark the text is taken as little-endian.
std::optional<std::string> utf16_text(std::span<const std::uint8_t> bytes, std::size_t max_bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    return utf16_prefix(bytes.subspan(2), /*big_endian=*/true, max_bytes);
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    return utf16_prefix(bytes.subspan(2), /*big_endian=*/false, max_bytes);
  }
  return utf16_prefix(bytes, /*big_endian=*/false, max_bytes);
}

std::optional<std::string> text_of(const Representation& rep, std::size_t max_bytes) {
  if (rep.type_identifier == kUtf16TextType) return utf16_text(rep.data(), max_bytes);
  for (std::string_view type : kUtf8TextTypes) {
    if (rep.type_identifier != type) continue;
    const std::span<const std::uint8_t> bytes = rep.data();
    const std::string_view whole(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string_view read = utf8_prefix(whole, max_bytes);
    if (auto text = strict_utf8(bytes.first(read.size()))) return std::string(*text);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string search_text_of(const ClipboardEntry& entry, std::size_t max_bytes) {
  std::string joined;
  bool first = true;
  for (const auto& rep : entry.representations) {
    const std::size_t taken = joined.size() + (first ? 0 : 1);
    if (taken >= max_bytes) break;
    auto text = text_of(rep, max_bytes - taken);
    if (!text) continue;
    if (!first) joined += '\n';
    joined += *text;
    first = false;
  }
  return joined;
}

}  // namespace tavilune::core
