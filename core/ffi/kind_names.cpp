// The names under which the application shows a copy's kind.
#include "core/ffi/kind_names.h"

#include <array>

#include "base/check.h"

namespace tavilune::core {

std::string_view kind_name(std::uint8_t kind) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "text", "richtext", "url", "file", "image", "other", "sensitive", "sensitive", "sensitive"};
  TAVILUNE_CHECK(kind < kNames.size());
  return kNames[kind];
}

std::string_view kind_of(const ClipboardEntry& entry) {
  const auto& reps = entry.representations;
  if (!entry.record && reps.size() == 1 && reps.front().type_identifier == kUtf8PlainText &&
      reps.front().size() == 0) {
    return "blank";
  }
  return kind_name(static_cast<std::uint8_t>(entry.primary_kind()));
}

}  // namespace tavilune::core
