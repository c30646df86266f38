// How well a copy's text answers a field that asks for a kind: 2 when it is
// that kind first of all, 1 when it may be that kind, 0 when it is not.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fits/field_ask.h"
#include "core/fits/value_kind.h"
#include "core/item/link_detection.h"

namespace tavilune::core {

// What a copy's text reads as, taken once so that it can be measured against
// many fields.
struct TextReading {
  std::vector<ValueKind> kinds{};  // value_kinds of the text, never empty
  size_t name_word_count = 0;      // words of the trimmed text read as a name; 0 when none
};

// No value a field asks for runs longer than this, the longest a link can
// be: a longer text reads as text without being looked at, however large the copy.
inline constexpr size_t kLongestValueBytes = kLongestLinkBytes;

TextReading read_text(std::string_view text);
// What a text longer than `kLongestValueBytes` reads as.
TextReading long_text_reading();

uint8_t strength(const TextReading& reading, std::optional<NamePart> part,
                 std::optional<ValueKind> kind);

uint8_t strength(std::string_view text, std::optional<NamePart> part,
                 std::optional<ValueKind> kind);

}  // namespace tavilune::core
