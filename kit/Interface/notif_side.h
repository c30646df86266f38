// Which way the open pile opens from the bar.
#pragma once

namespace tavilune::kit::NotifPlacement {

enum class Side { up, down };

}  // namespace tavilune::kit::NotifPlacement
