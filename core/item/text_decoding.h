// Decoding the bytes of a representation into UTF-8 text: strictly (invalid
// data is refused) or leniently (each maximal ill-formed subpart becomes U+FFFD).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavilune::core {

bool is_valid_utf8(std::string_view bytes);
// The text as it is when it is valid UTF-8; none otherwise.
std::optional<std::string_view> strict_utf8(std::span<const std::uint8_t> bytes);
// Every ill-formed sequence replaced by U+FFFD, one per maximal subpart.
std::string lossy_utf8(std::string_view bytes);
std::string lossy_utf8(std::span<const std::uint8_t> bytes);
// UTF-16 in the given byte order; none on an unpaired surrogate. A last odd byte is ignored.
std::optional<std::string> strict_utf16(std::span<const std::uint8_t> bytes, bool big_endian);
// At most `max_bytes` of UTF-8 text from its start, never ending inside a
// character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);
// The text without its trailing U+0000 characters.
std::string_view without_trailing_nuls(std::string_view text);

}  // namespace tavilune::core
