// The depth class of a piece of the pile, which chooses its shadow.
#pragma once

namespace tavilune::kit {

enum class PileElevation { notif, near, far, pointed, lifted, rim, none };

}  // namespace tavilune::kit
