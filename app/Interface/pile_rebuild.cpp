/*
 * Turns the pile's parts into the one state that the open pile shows. `scene()` gathers rows,
 * scroll, pointing, finding and carrying into a value, a layout is made from it, and `faced()`
 * adds the face, the bar's words and the thumbnails. `rebuild()` publishes the result for a pile
 * that is not closed, while `opening()` returns it unpublished for one that still is. The parts
 * are shared through `side_`, so they must be in place and up to date before any of this runs.
 */
#include "app/Interface/pile_rebuild.h"

#include <algorithm>
#include <set>
#include <variant>

#include "app/Features/entry_thumbnails.h"
#include "app/Interface/pile_carry.h"
#include "app/Interface/pile_contents.h"
#include "app/Interface/pile_drags.h"
#include "app/Interface/pile_finding.h"
#include "app/Interface/pile_hits.h"
#include "app/Interface/pile_opening.h"
#include "app/Interface/pile_scrolling.h"
#include "app/Services/paste_flow_store.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {
namespace {

// The copy or deck a hovered hit stands for.
std::optional<std::string> hoveredRow(const std::optional<kit::PileHit>& hit) {
  // Place and deck hits carry an id; any other hit leaves no row hovered.
  if (!hit) return std::nullopt;
  if (const auto* place = std::get_if<kit::PileHit::Place>(&hit->value)) return place->id;
  if (const auto* deck = std::get_if<kit::PileHit::Deck>(&hit->value)) return deck->id;
  return std::nullopt;
}

}  // namespace

PileRebuild::PileRebuild(PileSide& side) : side_(side) {}

// Reads the other parts and changes none of its own data. The contents must have been read
// beforehand, since rows and counts are taken as they stand.
kit::PileScene PileRebuild::scene() const {
  const PileParts& parts = side_.parts;
  const PileContents& contents = *parts.contents;
  const kit::PileScroll& scroll = parts.scrolling->scroll();
  kit::PileScene scene;
  scene.side = parts.opening->side();
  scene.ends = parts.opening->ends();
  scene.rows = contents.rows();
  scene.scroll = scroll.place();
  scene.travel = parts.opening->travel();
  scene.pointed = parts.hits->pointed();
  scene.hovered = hoveredRow(side_.state().face.hover);
  scene.split = parts.hits->split();
  if (parts.finding->isFinding()) {
    std::vector<kit::PileItem> found = parts.finding->matches();
    kit::PileScene::Find find;
    // Counted before the list is cut to the visible places, so 8 matches in 5 places still report
    // 8.
    find.found = static_cast<int64_t>(found.size());
    const auto shown = std::min<std::size_t>(found.size(), std::max(side_.metrics.places.count, 0));
    found.resize(shown);
    find.matches = std::move(found);
    scene.find = std::move(find);
  }
  const std::optional<kit::PileScene::Carry>& carry = parts.carry->carry();
  scene.carry = carry;
  scene.showsLid = contents.doneItems().empty();
  scene.forward = side_.presenter.forward();
  scene.shapes = side_.hooks.shapeChoice();
  scene.waiting = contents.waiting();
  scene.nextNumber = contents.nextItem() ? contents.nextItem()->number : 1;
  // The next item is read unchecked here, so `notifIsAPlace()` may be true only when there is one.
  if (contents.notifIsAPlace()) scene.nextRow = kit::PileRow(*contents.nextItem());
  // A carried piece takes precedence, and the copy dragged out is then left off the scene.
  if (!carry) scene.draggedOut = parts.drags->draggedOut();
  return scene;
}

// Removes the layout, face, pictures and animation together. The open content and its layout stay
// as they were until the next rebuild writes them.
void PileRebuild::clear() {
  side_.hooks.publish([](PileSide::State& s) {
    s.pile.reset();
    s.face = kit::PileFace{};
    s.pictures.clear();
    s.animation.reset();
  });
}

// Does nothing for a closed pile. The scroll is read once more here, beyond the whole place in the
// scene, to show positions between places and past the ends.
void PileRebuild::rebuild(std::optional<ui::Curve> animation) {
  if (side_.pileState == PilePresenter::PileState::closed) return;
  const kit::PileMetrics& m = side_.metrics;
  const kit::PileScroll& scroll = side_.parts.scrolling->scroll();
  const kit::PileLayout::Services services{.measurer = side_.measurer};
  const kit::PileScene scene = this->scene();
  kit::PileLayout layout = kit::PileLayout::make(scene, m, services);

  // Between two places the pile shows part of the way to the next one.
  const double limit = static_cast<double>(std::max<int64_t>(scroll.limit(), 0));
  const double p = std::clamp(scroll.position(), 0.0, limit);
  const auto w = static_cast<double>(scroll.place());
  // A position of 1.25 at place 1 gives a quarter of the way to place 2. The further scene differs
  // in its scroll alone, so both layouts describe the same rows.
  if (p > w && !scene.find && !scene.carry) {
    kit::PileScene further = scene;
    further.scroll = scroll.place() + 1;
    layout = kit::PileLayout::blend(layout, kit::PileLayout::make(further, m, services), p - w);
  }
  // Beyond either end it gives a little.
  if (const double give = scroll.give(); give != 0) layout = layout.shifted(give);

  PileSide::State made = faced(std::move(layout), scene, side_.state());
  // `made` has just five fields filled in and the rest at their defaults, so they are copied one
  // by one. Assigning it whole would wipe the bar's own content, its origin and the pile's state.
  side_.hooks.publish([&](PileSide::State& s) {
    // Keeps the published layout when nothing in it changed.
    if (!s.pile || *s.pile != made.pile) s.pile = std::move(made.pile);
    s.face = std::move(made.face);
    s.openContent = std::move(made.openContent);
    s.openLayout = made.openLayout;
    s.pictures = std::move(made.pictures);
    s.animation = animation;
  });
}

// Prepares what the pile will show before it opens, and gives none if it is not closed.
std::optional<PileSide::State> PileRebuild::opening(kit::NotifPlacement::Side side, kit::PileScene::Ends ends) const {
  if (side_.pileState != PilePresenter::PileState::closed) return std::nullopt;
  // The contents are read first because the scene takes its rows and counts from them.
  side_.parts.contents->read();
  kit::PileScene scene = this->scene();
  // The side and ends asked for replace those held by the opening part, and no travel is applied.
  // The layout is for a whole place, without the blend or give that `rebuild` adds.
  scene.side = side;
  scene.ends = ends;
  scene.travel.reset();
  return faced(kit::PileLayout::make(scene, side_.metrics, {.measurer = side_.measurer}), scene, side_.state());
}

// Builds on `now` without publishing, so that `rebuild` and `opening` get the same face and words
// from the same scene. The layout is taken by value and handed on in the result.
PileSide::State PileRebuild::faced(kit::PileLayout layout, const kit::PileScene& scene,
                                   const PileSide::State& now) const {
  const kit::PileMetrics& m = side_.metrics;
  const ui::TextMeasurer& measurer = side_.measurer;
  const PileContents& contents = *side_.parts.contents;
  const PasteFlowStore* store = side_.models.store;
  const kit::TierWords tierWords = side_.presenter.tierWords();
  // The store may be missing: the Flow then counts as off and no pictures are looked up.
  const bool flowOn = store && store->isOn();
  kit::PileFace face = now.face;
  face.flowOn = flowOn;
  face.end = contents.doneItems().empty() ? kit::PileFace::End::pasteNext(scene.waiting >= 1)
                                          : kit::PileFace::End::startOver();
  face.nextWord = std::string(tierWords.nextCommand());
  // The text is passed on only while finding is on; otherwise none is set, which differs from an
  // empty query.
  face.query = now.isFinding ? std::optional<std::string>(side_.parts.finding->query()) : std::nullopt;
  face.found = scene.find ? scene.find->found : 0;
  face.waiting = scene.waiting;
  face.split = side_.parts.hits->split();
  face.disabledActions = flowOn ? std::set<kit::CardAction>{} : std::set<kit::CardAction>{kit::CardAction::addItsLink};
  face.drawsQuery = false;

  kit::NotifContent open = now.content;
  // A Fill Forward line alone keeps the bar's own words.
  if (side_.presenter.formSays() || !side_.presenter.forwardSays()) {
    const bool seat = layout.capsule.seat.has_value();
    if (const std::optional<kit::PileItem>& next = contents.nextItem()) {
      const kit::NotifItem item{.id = next->id, .kind = next->kind, .title = next->title};
      // Next number 3 with 4 copies behind it makes a total of 7.
      const int64_t total = next->number + static_cast<int64_t>(contents.waitingItems().size());
      const bool isNext = std::holds_alternative<kit::NotifState::Next>(now.notif.value);
      const bool justCopied = std::holds_alternative<kit::NotifState::JustCopied>(now.notif.value);
      // The Flow being off is tested first, so its words also win over a just-copied line. With
      // the Flow on and neither condition below met, the bar's current content stays.
      if (!flowOn) {
        open = kit::NotifContent::flowOffKeeping(item, next->number, total);
      } else if (justCopied || (seat && !isNext)) {
        open = kit::NotifContent::of(
            kit::NotifState{kit::NotifState::Next{.item = item, .position = next->number, .total = total}},
            side_.hooks.extras());
      }
    }
    const bool repeats = !store || !(std::holds_alternative<core::arming::Next>(store->arming()) ||
                                     std::holds_alternative<core::arming::PassThroughOnce>(store->arming()));
    open = open.naming(side_.hooks.records(), repeats, side_.detector);
    if (now.isFinding && open.key == kit::NotifContent::Key::armed) {
      open.key = kit::NotifContent::Key::hollow;
    }
    // This must precede the seat's check below, which looks at the key left after the words were
    // adapted.
    open = tierWords.openZone(std::move(open));
    // A seat without a key gets a hollow one, and the leading kind is used for `kind` when none is
    // set.
    if (seat && !open.key) {
      open.key = kit::NotifContent::Key::hollow;
      if (!open.kind) open.kind = open.leadingKind;
      open.leadingKind.reset();
    }
    // Replaces everything composed above, so it has to stay last.
    if (scene.shapes) open = kit::ShapeWords::content(*scene.shapes, side_.hooks.yesKeyHeld(), m, measurer);
  }
  const kit::NotifLayout openLayout = kit::NotifLayout::fit(open, m, m.notif.widthNext, measurer);

  // Thumbnails only of the image copies in view or named by the bar.
  std::set<std::string> shown;
  for (const kit::PileSlot& slot : layout.slots) shown.insert(slot.id);
  // When the bar names no copy an empty string goes in, which keeps the lookup below free of a
  // special case.
  shown.insert(open.itemID.value_or(""));
  std::map<std::string, PilePicture> pictures;
  if (store && side_.models.thumbnails) {
    for (const core::EntryView& entry : store->views()) {
      if (entry.kind != "image" || !shown.contains(entry.id)) continue;
      // Copies without a picture get no entry, rather than an empty one.
      if (PilePicture picture = side_.models.thumbnails->image(entry)) {
        pictures[entry.id] = std::move(picture);
      }
    }
  }

  PileSide::State made;
  // The layout is moved only now, since the seat and the slots were read from it above.
  made.pile = std::move(layout);
  made.face = std::move(face);
  made.openContent = std::move(open);
  made.openLayout = openLayout;
  made.pictures = std::move(pictures);
  return made;
}

}  // namespace tavilune::app
