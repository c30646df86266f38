// A file reference names a file by its identity rather than by where it is:
// the path "/.file/id=<volume>.<file>" inside a file address, the form a file
// browser's copies carry. Resolving one gives the path the file has now.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace tavilune::platform {

inline constexpr std::string_view fileReferencePrefix = "/.file/id=";

inline bool isFileReference(std::string_view path) { return path.starts_with(fileReferencePrefix); }

namespace file_reference {
// The path the referenced file has now.
struct Path {
  std::string path;
  bool operator==(const Path&) const = default;
};
// The text is no file reference: there is nothing to resolve.
struct NotAReference {
  bool operator==(const NotAReference&) const = default;
};
// No file has this identity (any more).
struct Unknown {
  bool operator==(const Unknown&) const = default;
};
}  // namespace file_reference

using FileReferenceAnswer =
    std::variant<file_reference::Path, file_reference::NotAReference, file_reference::Unknown>;

}  // namespace tavilune::platform
