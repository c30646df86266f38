// What only tests do to the Flow store: reach the engine behind it without
// publishing, to see what the store shows before it refreshes, or to add a
// copy under an id of the test's choosing.
#pragma once

#include "app/Services/paste_flow_store.h"

namespace tavilune::app {

struct PasteFlowStoreAccess {
  static core::TaviluneEngine& engine(PasteFlowStore& store) { return *store.engine_; }
};

}  // namespace tavilune::app
