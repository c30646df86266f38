// The open pile's scene and its rebuild: everything it shows is laid out from
// one scene and published only when it changed.
#include "app/Interface/pile_presenter_model.h"

#include <algorithm>
#include <set>
#include <variant>

#include "app/Features/entry_thumbnails.h"
#include "app/Services/paste_flow_store.h"
#include "base/overloaded.h"
#include "kit/Interface/shape_words.h"

namespace tavilune::app {
namespace {

// The copy or deck a hovered hit stands for.
std::optional<std::string> hoveredRow(const std::optional<kit::PileHit>& hit) {
  if (!hit) return std::nullopt;
  if (const auto* place = std::get_if<kit::PileHit::Place>(&hit->value)) return place->id;
  if (const auto* deck = std::get_if<kit::PileHit::Deck>(&hit->value)) return deck->id;
  // A hit on anything else leaves no row hovered.
  return std::nullopt;
}

}  // namespace

// Gathers the members into one value for the layout. Although const, it can change state:
// `shapeChoice()` forgets a choice that no longer applies.
kit::PileScene PilePresenterModel::currentScene() const {
  kit::PileScene scene;
  scene.side = side_;
  scene.ends = ends_;
  scene.rows = rows_;
  scene.scroll = scroll_.place();
  scene.travel = travel_;
  scene.pointed = pointed_;
  scene.hovered = hoveredRow(state_.value().face.hover);
  scene.split = split_;
  // A query left over after finding has ended still counts, so its matches stay on show.
  if (state_.value().isFinding || !query_.empty()) {
    std::vector<kit::PileItem> found = matches();
    kit::PileScene::Find find;
    // The full count is taken before the cut: 12 matches with 5 places give a `found` of 12 and 5
    // items. A negative number of places is treated as 0.
    find.found = static_cast<int64_t>(found.size());
    const auto shown = std::min<std::size_t>(found.size(), std::max(metrics().places.count, 0));
    found.resize(shown);
    find.matches = std::move(found);
    scene.find = std::move(find);
  }
  scene.carry = carry_;
  scene.showsLid = doneItems_.empty();
  scene.forward = forward();
  scene.shapes = shapeChoice();
  // The next copy is kept apart from those behind it, so 1 next and 3 behind make 4.
  scene.waiting = static_cast<int64_t>(waitingItems_.size()) + (nextItem_ ? 1 : 0);
  scene.nextNumber = nextItem_ ? nextItem_->number : 1;
  // `nextItem_` is read without a check, so `notifIsAPlace()` must hold only while there is a next
  // copy.
  if (notifIsAPlace()) scene.nextRow = kit::PileRow(*nextItem_);
  if (!carry_) scene.draggedOut = draggedOut_;
  return scene;
}

// Works from the presenter's members as they stand, so callers change scroll, rows or pointing
// first and rebuild afterwards. A closed pile is left alone.
void PilePresenterModel::rebuild(std::optional<ui::Curve> animation) {
  if (pileState == PileState::closed) return;
  const kit::PileMetrics& m = metrics();
  const kit::PileLayout::Services services{.measurer = needs_.measurer};
  const kit::PileScene scene = currentScene();
  kit::PileLayout layout = kit::PileLayout::make(scene, m, services);

  // Between two places the pile shows part of the way to the next one.
  const double limit = static_cast<double>(std::max<int64_t>(scroll_.limit(), 0));
  // The clamp keeps the blend within the real places; the part of the position beyond an end is
  // shown by `give` below.
  const double p = std::clamp(scroll_.position(), 0.0, limit);
  const auto w = static_cast<double>(scroll_.place());
  // At place 2 and position 2.3 this mixes the layouts of places 2 and 3 with a share of 0.3. As
  // `p` stops at the limit, the further place never lies past it. Matches and a carried piece are
  // shown without blending.
  if (p > w && !scene.find && !scene.carry) {
    kit::PileScene further = scene;
    further.scroll = scroll_.place() + 1;
    layout = kit::PileLayout::blend(layout, kit::PileLayout::make(further, m, services), p - w);
  }
  // Beyond either end it gives a little.
  if (const double give = scroll_.give(); give != 0) layout = layout.shifted(give);

  // The face starts from the published one, so fields not set here, such as the hover, carry over.
  const State& now = state_.value();
  const bool flowOn = models_.store && models_.store->isOn();
  kit::PileFace face = now.face;
  face.flowOn = flowOn;
  face.end = doneItems_.empty() ? kit::PileFace::End::pasteNext(scene.waiting >= 1)
                                : kit::PileFace::End::startOver();
  face.nextWord = std::string(tierWords().nextCommand());
  face.query = now.isFinding ? std::optional<std::string>(query_) : std::nullopt;
  face.found = scene.find ? scene.find->found : 0;
  face.waiting = scene.waiting;
  face.split = split_;
  face.disabledActions = flowOn ? std::set<kit::CardAction>{}
                                : std::set<kit::CardAction>{kit::CardAction::addItsLink};
  face.drawsQuery = false;

  kit::NotifContent open = now.content;
  // A Fill Forward line alone keeps the bar's own words.
  if (formSays() || !forwardSays()) {
    const bool seat = layout.capsule.seat.has_value();
    if (nextItem_) {
      const kit::NotifItem item{
          .id = nextItem_->id, .kind = nextItem_->kind, .title = nextItem_->title};
      // With next number 5 and 2 copies behind it, the total is 7.
      const int64_t total = nextItem_->number + static_cast<int64_t>(waitingItems_.size());
      const bool isNext = std::holds_alternative<kit::NotifState::Next>(now.notif.value);
      const bool justCopied = std::holds_alternative<kit::NotifState::JustCopied>(now.notif.value);
      // The order matters: with the Flow off its own words win. Otherwise the Next content
      // replaces a just-copied line, and also any other state once the capsule has a seat. A bar
      // already showing Next keeps its content.
      if (!flowOn) {
        open = kit::NotifContent::flowOffKeeping(item, nextItem_->number, total);
      } else if (justCopied || (seat && !isNext)) {
        open = kit::NotifContent::of(
            kit::NotifState{kit::NotifState::Next{
                .item = item, .position = nextItem_->number, .total = total}},
            extras());
      }
    }
    // False only while the store is armed for `Next` or `PassThroughOnce`; without a store it is
    // true.
    const bool repeats =
        !models_.store || !(std::holds_alternative<core::arming::Next>(models_.store->arming()) ||
                            std::holds_alternative<core::arming::PassThroughOnce>(models_.store->arming()));
    open = open.naming(records(), repeats, needs_.detector);
    if (now.isFinding && open.key == kit::NotifContent::Key::armed) {
      open.key = kit::NotifContent::Key::hollow;
    }
    open = tierWords().openZone(std::move(open));
    // A seated capsule needs a key to show, so a missing one becomes hollow and the leading kind
    // moves into `kind`, unless that is already set.
    if (seat && !open.key) {
      open.key = kit::NotifContent::Key::hollow;
      if (!open.kind) open.kind = open.leadingKind;
      open.leadingKind.reset();
    }
    // The shape chooser comes last because it replaces whatever words were put together above.
    if (scene.shapes) open = kit::ShapeWords::content(*scene.shapes, yesKeyHeld(), m, needs_.measurer);
  }
  const kit::NotifLayout openLayout =
      kit::NotifLayout::fit(open, m, m.notif.widthNext, needs_.measurer);

  // Thumbnails only of the image copies in view or named by the bar.
  std::set<std::string> shown;
  // The slots are read here, before the layout is moved into the published state.
  for (const kit::PileSlot& slot : layout.slots) shown.insert(slot.id);
  shown.insert(open.itemID.value_or(""));
  std::map<std::string, Picture> pictures;
  if (models_.store && models_.thumbnails) {
    for (const core::EntryView& entry : models_.store->views()) {
      // Filtering first means thumbnails are not requested for copies out of view.
      if (entry.kind != "image" || !shown.contains(entry.id)) continue;
      // An empty picture is left out of the map, so an id found there has an image.
      if (Picture picture = models_.thumbnails->image(entry)) pictures[entry.id] = std::move(picture);
    }
  }

  // An unchanged layout is not assigned again. The animation is always overwritten, even with
  // none, so an earlier curve cannot carry over to this change.
  publish([&](State& s) {
    if (!s.pile || *s.pile != layout) s.pile = std::move(layout);
    s.face = std::move(face);
    s.openContent = std::move(open);
    s.openLayout = openLayout;
    s.pictures = std::move(pictures);
    s.animation = animation;
  });
}

}  // namespace tavilune::app
