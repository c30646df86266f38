// The pictures the desktop shows for files: a file's own icon, and the icon of
// a type of file.
#pragma once

#include <string_view>

#include "platform/image.h"

namespace tavilune::platform {

class Icons {
 public:
  virtual ~Icons() = default;

  // The icon of the file or folder at `path`.
  virtual Image iconForFile(std::string_view path) const = 0;
  // The icon of files of the type `type`.
  virtual Image iconForType(std::string_view type) const = 0;
};

}  // namespace tavilune::platform
