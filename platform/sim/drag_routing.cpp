/*
 * Picks who hears a drag over a panel: the content view's responder, as soon as one type of one
 * pasteboard item is among those it registered. No responder, no items or no shared type gives
 * null.
 */
#include "platform/sim/drag_routing.h"

#include <algorithm>

#include "platform/pointer_events.h"

namespace tavilune::platform::sim {

PointerResponder* dragResponder(Panel& panel, platform::Pasteboard& dragged) {
  auto* r = panel.contentView().pointerResponder();
  if (!r) return nullptr;
  const auto items = dragged.itemTypes();
  if (!items) return nullptr;
  const auto& wanted = r->registeredDraggedTypes();
  const bool takes = std::any_of(items->begin(), items->end(), [&](const auto& types) {
    return std::any_of(types.begin(), types.end(), [&](const std::string& t) {
      return std::find(wanted.begin(), wanted.end(), t) != wanted.end();
    });
  });
  return takes ? r : nullptr;
}

}  // namespace tavilune::platform::sim
