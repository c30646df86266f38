/*
 * Builds a destination model over the launched application of its base world and drives it through
 * a whole fill: pick the fields, fill, wait, read the results. Pasteboard writes and clears are
 * answered from queues the test sets and are counted as they are asked.
 */
#include "app/Features/testing/destination_fill_world.h"

#include <algorithm>
#include <chrono>

namespace tavilune::app::testing {

DestinationFillWorld::DestinationFillWorld(platform::sim::TextApps::Form shown) : FillWorld(std::move(shown)) {
  SystemProbe probe;
  probe.isAccessibilityGranted = [this] { return desktop.system().isAccessibilityTrusted(); };
  build(*app, desktop.executor(), journal, app->formReader(), std::move(probe),
        {.write =
             [this](const std::vector<core::Representation>&) {
               ++writesAsked;
               // With nothing queued a write succeeds. The last queued answer is kept and
               // repeated: two answers A and B give A, B, B.
               if (writes.empty()) return kit::PasteTransaction::Written::written(1);
               const kit::PasteTransaction::Written next = writes.front();
               if (writes.size() > 1) writes.pop_front();
               return next;
             },
         .clear =
             [this] {
               ++clearsAsked;
               if (clears.empty()) return DestinationModeModel::Cleared::cleared;
               const DestinationModeModel::Cleared next = clears.front();
               if (clears.size() > 1) clears.pop_front();
               return next;
             },
         .lineIsTimed = [this] { return lineIsTimed; }});
}

// The model goes first, while the members its callbacks reach through `this` are still there.
DestinationFillWorld::~DestinationFillWorld() { model.reset(); }

void DestinationFillWorld::pickAll() {
  model->handleShortcut();
  // The release has to wait until the fields have been read, or there would be nothing for the
  // rectangle to pick.
  runUntil([this] { return !model->look().all.empty(); });
  overlay->onRelease(kit::RectangleDrag::Rectangle{{0, 0, 2000, 2000}});
}

void DestinationFillWorld::fillToTheEnd() {
  model->fill();
  // Ends when the phase leaves filling, whatever the outcome, so the test must check the result
  // itself.
  runUntil([this] { return model->phase.value() != DestinationModel::Phase::filling; });
}

void DestinationFillWorld::wait(double seconds) {
  desktop.advance(std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)));
  desktop.runUntilIdle();
}

std::vector<std::string> DestinationFillWorld::destJournal(std::string_view prefix) const {
  return journalLines(journal, prefix);
}

std::vector<std::string> DestinationFillWorld::waiting() const {
  std::vector<core::EntryView> views = app->store().views();
  // Entries are put in order of position; those with equal positions keep the store's order.
  std::stable_sort(views.begin(), views.end(),
                   [](const core::EntryView& a, const core::EntryView& b) { return a.position < b.position; });
  std::vector<std::string> ids;
  for (const core::EntryView& view : views) {
    if (!view.consumed && !view.skipped) ids.push_back(view.id);
  }
  return ids;
}

}  // namespace tavilune::app::testing
