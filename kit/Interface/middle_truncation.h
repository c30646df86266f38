// Shortening a one-line text until the caller's width test accepts it,
// cutting at its end or in its middle, always between grapheme clusters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tavilune::kit {

struct MiddleTruncation {
  enum class Mode { middle, end };

  // What a candidate's width is likely to be: the sum of its clusters'
  // widths and the ellipsis', against the room.
  struct Guide {
    std::vector<double> clusters;  // one width per grapheme cluster of the text
    double ellipsis = 0;
    double room = 0;
  };

  // The longest candidate `fits` accepts; the ellipsis "…" marks the cut.
  // Middle mode keeps the last `tail` characters after the ellipsis.
  static std::string cut(const std::string& text, Mode mode, std::size_t tail,
                         const std::function<bool(const std::string&)>& fits);
  // The same cut, started where the guide puts it: `fits` confirms the
  // guess and its neighbour, so a long text is measured a few times rather
  // than once a halving. A guide that does not match the text is not used.
  static std::string cut(const std::string& text, Mode mode, std::size_t tail,
                         const std::function<bool(const std::string&)>& fits, const Guide& guide);
};

}  // namespace tavilune::kit
