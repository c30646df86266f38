// What a person finds, drags out of the pile or drops into it never reaches
// the journal: the query, the found copy's text, the dragged copy and the
// dropped data go through every path of the open pile that journals.
#include <gtest/gtest.h>

#include "app/Interface/testing/pile_side_world.h"

namespace tavilune::app {
namespace pile_presenter_privacy_test {
namespace {

using testing::PileSideWorld;
using Event = kit::PilePointer::Event;

constexpr std::string_view kFound = "found copy 7731 of the tax return";
constexpr std::string_view kDragged = "dragged copy 4402 of the lease";
constexpr std::string_view kDropped = "dropped text 9190 from the diary";

core::SharedBytes bytes(std::string_view text) {
  return core::make_shared_bytes(
      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ui::Point overPlace(const PileSideWorld& w, const std::string& id, int64_t index) {
  const auto& m = w.presenter->metrics();
  const double each = m.places.carryingHeight + m.places.gapCarrying;
  return {w.centreOf(id).x, -(each * static_cast<double>(index) + each / 2)};
}

TEST(JournalPrivacy, NoFoundDraggedOrDroppedTextReachesTheJournal) {
  PileSideWorld w;
  const auto id = w.waitingTexts({"first", std::string(kDragged), "third", std::string(kFound)});
  w.open();

  // Found and taken, with the query typed in capitals.
  w.presenter->startFinding();
  w.presenter->find("TAX RETURN");
  w.presenter->takeFirstFound(false);

  // Dragged out, back over the pile, dropped back; then out and taken.
  w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0);
  ASSERT_TRUE(w.presenter->dragOut(id[1]).has_value());
  w.presenter->handle({Event::CarryLeft{id[1]}}, 0.1);
  w.presenter->draggedBackOver(overPlace(w, id[1], 1));
  w.presenter->dropBack();
  w.presenter->dragOutEnded(id[1], false);
  w.presenter->handle({Event::CarryBegan{id[1], w.centreOf(id[1])}}, 0.2);
  w.presenter->handle({Event::CarryLeft{id[1]}}, 0.3);
  w.presenter->dragOutEnded(id[1], true);

  // Dropped on a place.
  w.presenter->dragOver(overPlace(w, id[2], 0), std::nullopt);
  ASSERT_TRUE(w.presenter->dropInPlace({{"public.utf8-plain-text", bytes(kDropped)}}));

  const std::string exported = w.journal.exportJSONLines();
  for (const std::string_view kind : {"pile.intent", "pile.dragOut", "pile.open"}) {
    EXPECT_NE(exported.find(kind), std::string::npos) << kind << " never journalled";
  }
  for (const std::string_view text :
       {kFound, kDragged, kDropped, std::string_view("TAX RETURN"), std::string_view("7731"),
        std::string_view("lease"), std::string_view("4402"), std::string_view("diary"),
        std::string_view("9190")}) {
    EXPECT_EQ(exported.find(text), std::string::npos) << text << " in " << exported;
  }
}

}  // namespace
}  // namespace pile_presenter_privacy_test
}  // namespace tavilune::app
