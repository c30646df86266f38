// The Flow's waiting copies as a form fill sees them: neither consumed nor
// skipped, in Flow order, each holding the store's own shared bytes of its
// plain text, never copied however large.
#pragma once

#include <vector>

#include "core/engine/flow_entry.h"
#include "kit/Destination/form_copy.h"

namespace tavilune::app {

class PasteFlowStore;

struct WaitingFormCopies {
  static std::vector<core::EntryView> views(const PasteFlowStore& store);
  static std::vector<kit::FormCopy> of(const PasteFlowStore& store);
};

}  // namespace tavilune::app
