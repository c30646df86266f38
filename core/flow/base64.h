// The core's own Base64 codec (standard alphabet, "=" padding, no line
// breaks): the snapshot carries every representation's bytes through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::core::base64 {

// Exactly 4 × ceil(n / 3): the text length for n bytes.
constexpr std::size_t encoded_size(std::size_t byte_count) {
  return (byte_count + 2) / 3 * 4;
}

// Writes the text of `bytes` at `out`, which must have room for encoded_size(bytes.size()).
void encode_into(std::span<const std::uint8_t> bytes, char* out);
std::string encode(std::span<const std::uint8_t> bytes);

// The bytes of a padded standard-alphabet text; none for a length that is not
// a multiple of 4, a character outside the alphabet (whitespace and the
// URL-safe "-" and "_" included) or a misplaced "=". Unused low bits of the
// last character before the padding are ignored.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace tavilune::core::base64
