// File addresses as the pasteboard carries them: "file://" text, with the path
// percent-encoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavilune::kit::FileURL {

// The decoded path of a file address given as bytes (white space around it
// allowed); none when the bytes are not a file address.
std::optional<std::string> path(std::span<const std::uint8_t> bytes);
// A file reference address names the file by id, not by its path.
bool isFileReference(std::string_view path);
// The address of a path, as bytes are written for "public.file-url".
std::string address(std::string_view path);
// An address as written, without the spaces, tabs and line ends around it.
std::string_view trimmed(std::string_view text);
// The last non-empty piece of a path.
std::string lastPathComponent(std::string_view path);

}  // namespace tavilune::kit::FileURL
