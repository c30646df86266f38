// A one-line text cut to a room from one shaping of it, as the bar cuts its
// primary text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "kit/Interface/middle_truncation.h"

namespace tavilune::kit {

// The cut `MiddleTruncation::cut` makes, with the guide made exact by
// `piece`, the width of a short piece of text (a cluster, or one beside the
// ellipsis) measured as a candidate is. A candidate's width is its clusters'
// widths with the pairs at the cut measured for the kerning across it, and
// it fits when that is within the guide's room: `fits` is asked only of the
// whole text, never of a candidate. A guide that does not match the text
// leaves the cut to `fits`.
std::string measuredCut(const std::string& text, MiddleTruncation::Mode mode, std::size_t tail,
                        const std::function<bool(const std::string&)>& fits, const MiddleTruncation::Guide& guide,
                        const std::function<double(const std::string&)>& piece);

}  // namespace tavilune::kit
