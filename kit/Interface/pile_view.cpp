#include "kit/Interface/pile_view.h"

#include <limits>
#include <string>

#include "kit/Interface/capsule_view.h"
#include "kit/Interface/card_view.h"
#include "ui/kept_layers.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// How far the clip reaches beyond the group on its open sides.
constexpr double kReach = 4000;

node::FlexFrame stretched() {
  const double inf = std::numeric_limits<double>::infinity();
  node::FlexFrame f;
  f.maxWidth = inf;
  f.maxHeight = inf;
  f.alignment = Alignment::topLeading();
  return f;
}

// Cards that draw only from their value, in normal blending, with no
// platform view: a pull moves them without changing them, so each is drawn
// once and its pixels moved.
bool keptWhole(const PileSlot& slot) {
  using Role = PileSlot::Role;
  return slot.role.is<Role::Place>() || slot.role.is<Role::More>() || slot.role.is<Role::Covered>() ||
         slot.role.is<Role::Rim>() || slot.role.is<Role::Between>() || slot.role.is<Role::DeckName>() ||
         slot.role.is<Role::Lid>() || slot.role.is<Role::Empty>();
}

}  // namespace

std::optional<CardView> PileView::keptCard(CardView card) {
  if (!keptWhole(card.slot)) return std::nullopt;
  // It draws its targets from its own top, and neither its drawing order
  // nor its opacity (both applied around it), so a card moved up or down,
  // or faded, is found again.
  const double top = card.slot.frame.y;
  card.slot.frame.y = 0;
  for (PileTarget& target : card.slot.targets) target.rect.y -= top;
  card.slot.z = 0;
  card.slot.opacity = 1;
  return card;
}

PileView::PileView(PileLayout l, NotifContent c, std::optional<NotifLayout> n, PileFace f, Point o,
                   std::map<std::string, Image> p, PileMetrics m, const TextMeasurer& text,
                   const platform::DataDetector* names)
    : layout(std::move(l)),
      content(std::move(c)),
      notifLayout(n ? std::move(*n) : NotifLayout::fit(content, m, std::nullopt, text)),
      face(std::move(f)),
      origin(o),
      pictures(std::move(p)),
      metrics(std::move(m)),
      measurer(&text),
      detector(names) {}

int64_t PileView::identity(bool reduceMotion) const { return reduceMotion ? layout.arrangement() : 0; }

Shape PileView::beyondTheNotif(NotifPlacement::Side side, double edge) {
  const bool up = side == NotifPlacement::Side::up;
  std::string name = up ? "beyondTheNotif/up/" : "beyondTheNotif/down/";
  Shape::appendNumber(name, edge);
  return Shape::custom(std::move(name),
                       [up, edge](const Rect& r, double) {
                         return up ? Path::rect({-kReach, -kReach, r.width + 2 * kReach, edge + kReach})
                                   : Path::rect({-kReach, edge, r.width + 2 * kReach, r.height + kReach});
                       });
}

std::optional<Image> PileView::picture(const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  const auto it = pictures.find(*id);
  return it == pictures.end() ? std::nullopt : std::optional<Image>(it->second);
}

Node PileView::piece(const PileSlot& slot) const {
  // Stretched over the whole view so that wherever its stack puts it, the
  // card's corner starts at the view's and its offset alone places it.
  CardView card(slot, face, picture(slot.id), metrics, *measurer, detector);
  auto kept = keptCard(card);
  Node drawn = kept ? keptView(std::move(*kept), EdgeInsets::all(kKeptCardReach), *measurer)
                          .frame(slot.frame.width, slot.frame.height)
                    : view(std::move(card));
  return drawn.opacity(slot.opacity)
      .offset(origin.x + slot.frame.minX(), origin.y + slot.frame.minY())
      .frame(stretched())
      .zIndex(slot.z);
}

Node PileView::body(const Environment& env) const {
  // The pile's pieces are keyed by their ids, wherever they stand in the list.
  std::vector<std::pair<std::string, Node>> pile;
  std::vector<Node> carried;
  for (const PileSlot& slot : layout.slots) {
    if (slot.id == carriedID)
      carried.push_back(piece(slot).transaction(std::nullopt).id(slot.id));
    else
      pile.emplace_back(slot.id, piece(slot).transition(TransitionKind::Opacity));
  }
  const bool up = layout.side == NotifPlacement::Side::up;
  const double edge = up ? origin.y : origin.y + metrics.notif.height;
  std::vector<Node> layers;
  layers.push_back(ForEach(std::move(pile))
                       .frame(stretched())
                       // A clip, not a mask of the same outline: no picture of the
                       // whole pile is made each frame, and the edge it meets lies
                       // under the bar.
                       .clip(beyondTheNotif(layout.side, edge))
                       .id("pile-" + std::to_string(identity(env.reduceMotion)))
                       .transition(TransitionKind::Opacity));
  const Rect& bar = layout.capsule.frame;
  Node capsule = view(CapsuleView(layout.capsule, content, notifLayout, face, picture(content.itemID), metrics,
                                  *measurer))
                     .offset(origin.x + bar.minX(), origin.y + bar.minY());
  if (env.reduceMotion) capsule = capsule.transaction(std::nullopt);
  layers.push_back(capsule.id("capsule"));
  for (Node& c : carried) layers.push_back(std::move(c));
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(stretched())
      .allowsHitTesting(false)
      .accessibilityHidden();
}

}  // namespace tavilune::kit
