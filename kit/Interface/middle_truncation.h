// Shortening a one-line text until the caller's width test accepts it,
// cutting at its end or in its middle, always between grapheme clusters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tavilune::kit {

struct MiddleTruncation {
  enum class Mode { middle, end };

  // The longest candidate `fits` accepts; the ellipsis "…" marks the cut.
  // Middle mode keeps the last `tail` characters after the ellipsis.
  static std::string cut(const std::string& text, Mode mode, std::size_t tail,
                         const std::function<bool(const std::string&)>& fits);
};

}  // namespace tavilune::kit
