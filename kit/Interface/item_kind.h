// The nine kinds a copy is shown as, and the one place that decides a
// copy's kind and title from the engine's kind string and preview.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kit/Interface/middle_truncation.h"
#include "platform/data_detector.h"

namespace tavilune::kit {

enum class ItemKind { text, email, link, file, image, phone, address, table, blank };

inline constexpr std::array<ItemKind, 9> kAllItemKinds = {
    ItemKind::text,  ItemKind::email,   ItemKind::link,  ItemKind::file, ItemKind::image,
    ItemKind::phone, ItemKind::address, ItemKind::table, ItemKind::blank};

std::string_view rawValue(ItemKind kind);
// Exact, case-sensitive: "Text" is no kind.
std::optional<ItemKind> itemKindFromRaw(std::string_view raw);
// The kind's word for people.
std::string_view name(ItemKind kind);
// How its one-line text is cut.
MiddleTruncation::Mode cut(ItemKind kind);

struct KindDetector {
  // A text longer than this (trimmed) is text: no link, phone number or
  // address a person reads as one runs longer, and the views ask for a kind
  // on the main thread as they are made, where the detector must stay well
  // within a millisecond whatever was copied.
  static constexpr std::size_t kLongestDetected = std::size_t{4} << 10;
  // `detector` absent: detection gives text for everything but e-mail addresses.
  static ItemKind kind(std::string_view core, std::string_view preview,
                       const platform::DataDetector* detector);
  static std::string title(std::string_view preview, ItemKind kind);
  static bool isEmail(std::string_view text);
};

}  // namespace tavilune::kit
