// Type identifiers of pasteboard representations and files, and how they
// conform to one another ("public.png" is an image, an image is data).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavilune::platform {

class UniformTypes {
 public:
  virtual ~UniformTypes() = default;

  // Whether `type` is `parent` or, through any of its parents, conforms to it.
  // An identifier the platform does not know conforms only to itself.
  virtual bool conforms(std::string_view type, std::string_view parent) const = 0;

  // The type of files whose name ends in `.extension` (letter case aside),
  // when there is one and it conforms to `parent`.
  virtual std::optional<std::string> typeForExtension(std::string_view extension,
                                                      std::string_view parent) const = 0;
};

}  // namespace tavilune::platform
