// The names under which the application shows a copy's kind.
#include "core/ffi/kind_names.h"

#include <array>

#include "core/check/check.h"

namespace tavilune::core {

std::string_view kind_name(std::uint8_t kind) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "text", "richtext", "url", "file", "image", "other", "sensitive", "sensitive", "sensitive"};
  TAVILUNE_CHECK(kind < kNames.size());
  return kNames[kind];
}

}  // namespace tavilune::core
