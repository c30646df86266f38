// The simulated desktop's type identifiers: the common ones a person copies
// or keeps files in, each with its parents and file name extensions.
#pragma once

#include "platform/uniform_types.h"

namespace tavilune::platform::sim {

class UniformTypes final : public platform::UniformTypes {
 public:
  bool conforms(std::string_view type, std::string_view parent) const override;
  std::optional<std::string> typeForExtension(std::string_view extension,
                                              std::string_view parent) const override;
};

}  // namespace tavilune::platform::sim
