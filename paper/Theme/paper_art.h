// The eight feature pictures the screens show, by the resource name each
// file has in the picture bundle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavilune::paper {

enum class PaperArt : std::uint8_t {
  severalItems,
  pasteAll,
  records,
  destinationMode,
  capture,
  pasteWhatFits,
  order,
  staysOnThisMac,
};

inline constexpr std::array<PaperArt, 8> allPaperArt{
    PaperArt::severalItems, PaperArt::pasteAll,      PaperArt::records, PaperArt::destinationMode,
    PaperArt::capture,      PaperArt::pasteWhatFits, PaperArt::order,   PaperArt::staysOnThisMac,
};

// The file's name without its "jpg" extension.
std::string_view resourceName(PaperArt art);
// The picture a resource name names; none for any other text (a case name included).
std::optional<PaperArt> paperArtNamed(std::string_view resourceName);

}  // namespace tavilune::paper
