/*
 * Drives the presenter and the store as a person's copies and time would, and reads back what the
 * pile shows. Copies go into the store, settle() or after() moves the simulated desktop on, and
 * the readers then ask the presenter's scene or the store's views for the result.
 */
#include "app/Interface/testing/pile_side_world.h"

#include <algorithm>
#include <chrono>

namespace tavilune::app::testing {

// Without a measurer given, text is measured by the fake one.
PileSideWorld::PileSideWorld(std::optional<AppSettings> settings, const ui::TextMeasurer* measuredBy)
    : LaunchedForTheFlow(std::move(settings), nullptr, measuredBy != nullptr ? measuredBy : &measurer) {
  settle();
}

// Moving pieces is the opposite of the system's reduce-motion switch, hence the negation.
void PileSideWorld::setMovesPieces(bool moves) { desktop.appearance().setReduceMotion(!moves); }

void PileSideWorld::setOptionDown(bool down) { desktop.keyEvents().hold(down ? platform::EventFlags::option : 0); }

// Turns the Flow on if needed, then feeds each text as a plain-text copy. Its id is taken from the
// last view straight after, so the ids come back in the order of the texts.
std::vector<std::string> PileSideWorld::waitingTexts(const std::vector<std::string>& texts) {
  if (!store->isOn()) store->setOn(true);
  std::vector<std::string> ids;
  for (const std::string& text : texts) {
    store->observeCopy(PasteFlowStore::Reading{{"public.utf8-plain-text",
                                                std::vector<uint8_t>(text.begin(), text.end())}},
                       false, std::nullopt);
    ids.push_back(store->views().back().id);
  }
  settle();
  return ids;
}

// This toggles, so call it with the pile closed; on an open pile it asks for the opposite.
void PileSideWorld::open() {
  presenter->perform({PilePresenterModel::Intent::TogglePile{}});
  settle();
  settle();
}

std::vector<std::string> PileSideWorld::openWith(const std::vector<std::string>& texts) {
  std::vector<std::string> ids = waitingTexts(texts);
  open();
  // Drops the entries of the setup, so a test finds what happened after the opening.
  journal.clear();
  return ids;
}

// Makes one copy more than the rows asked for: 3 gives "Copy 1" to "Copy 4", and 0 still gives
// one.
std::vector<std::string> PileSideWorld::openSamplePile(int64_t rows) {
  std::vector<std::string> texts;
  for (int64_t n = 1; n <= rows + 1; ++n) texts.push_back("Copy " + std::to_string(n));
  return openWith(texts);
}

// Advances by zero, so no simulated time passes; to wait out a delay use after().
void PileSideWorld::settle() { desktop.advance(std::chrono::nanoseconds(0)); }

// Fractions are kept down to the nanosecond: 0.25 becomes 250,000,000.
void PileSideWorld::after(double seconds) {
  desktop.advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
}

std::vector<std::string> PileSideWorld::visible() const {
  std::vector<std::string> ids;
  // Held in a local so the scene outlives the loop over its rows.
  const kit::PileScene scene = presenter->currentScene();
  for (const kit::PileRow& row : scene.visible()) ids.push_back(row.id());
  return ids;
}

// Previews of the entries neither consumed nor skipped, by position. The sort works on a copy and
// leaves the store's order alone.
std::vector<std::string> PileSideWorld::waitingOrder() const {
  std::vector<core::EntryView> views = store->views();
  std::stable_sort(views.begin(), views.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
  std::vector<std::string> out;
  for (const auto& v : views) {
    if (!v.consumed && !v.skipped) out.push_back(v.preview);
  }
  return out;
}

// The middle of the slot's frame: x 10 with width 40 gives 30. An id without a slot gives (0, 0),
// so make sure the row is laid out before clicking there.
ui::Point PileSideWorld::centreOf(const std::string& id) const {
  for (const kit::PileSlot& slot : pile().slots) {
    if (slot.id == id) return {slot.frame.x + slot.frame.width / 2, slot.frame.y + slot.frame.height / 2};
  }
  return {};
}

}  // namespace tavilune::app::testing
