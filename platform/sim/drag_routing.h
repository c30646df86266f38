// Which of our views hears a drag: a panel's content view, when it
// registered one of the types the drag pasteboard offers.
#pragma once

#include "platform/pasteboard.h"
#include "platform/sim/panel.h"

namespace tavilune::platform::sim {

PointerResponder* dragResponder(Panel& panel, platform::Pasteboard& dragged);

}  // namespace tavilune::platform::sim
