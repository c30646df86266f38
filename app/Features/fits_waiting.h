// The waiting copies as Paste What Fits asks the core about them. Each copy's
// text was read as kinds where the copy arrived; its text and reading are
// taken once and kept until the copy leaves the Flow, so a run over many or
// large copies copies no text again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/engine/flow_entry.h"
#include "core/fits/fits_plan.h"
#include "kit/Interface/item_kind.h"
#include "platform/data_detector.h"

namespace tavilune::app {

class PasteFlowStore;

class FitsWaiting {
 public:
  // One waiting copy; its pointers stay good until the next `take`.
  struct Waiting {
    const core::EntryView* view = nullptr;
    kit::ItemKind kind = kit::ItemKind::text;
    core::ReadFitCopy copy{};
  };

  FitsWaiting(const PasteFlowStore& store, const platform::DataDetector* detector)
      : store_(store), detector_(detector) {}

  // The copies neither consumed nor skipped, in Flow order. Readings of the
  // copies no longer in the Flow are let go.
  std::vector<Waiting> take();
  // How many texts were read so far.
  int64_t textsRead() const { return textsRead_; }

 private:
  struct Kept {
    core::FitCopy copy;
    core::TextReading reading;
    // A copy edited in place keeps its id: its size or preview tells.
    uint64_t size = 0;
    std::string preview;
  };
  const Kept& keptFor(const core::EntryView& view, kit::ItemKind kind);
  void readText(const std::string& id, Kept& kept) const;

  const PasteFlowStore& store_;
  const platform::DataDetector* detector_;
  std::vector<core::EntryView> views_;
  std::unordered_map<std::string, Kept> kept_;
  int64_t textsRead_ = 0;
};

}  // namespace tavilune::app
