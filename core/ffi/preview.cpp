// The one-line preview the application shows for a copy.
#include "core/ffi/preview.h"

#include <cstddef>

namespace tavilune::core {
namespace {

constexpr std::size_t kPreviewCharacters = 80;
constexpr std::string_view kEllipsis = "\u2026";

bool starts_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string truncate_preview(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!starts_character(text[i])) continue;
    if (characters == kPreviewCharacters) {
      std::string cut(text.substr(0, i));
      cut += kEllipsis;
      return cut;
    }
    ++characters;
  }
  return std::string(text);
}

}  // namespace tavilune::core
