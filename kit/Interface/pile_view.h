// The open pile and its bar drawn: every piece's card in stacking order,
// cut at the bar's edge that faces the pile, the bar's capsule, and a
// carried card above both. A plain value made anew for each change; it
// takes no presses and is hidden from speech.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "kit/Interface/card_view.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/geometry.h"
#include "ui/image.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::kit {

struct PileView {
  // The slot id of the card the pointer carries.
  static constexpr const char* carriedID = "carried";

  PileLayout layout;
  NotifContent content;
  NotifLayout notifLayout;
  PileFace face;
  // Where layout point (0, 0) lies in the view.
  ui::Point origin{};
  // Pictures of copies by copy id.
  std::map<std::string, ui::Image> pictures{};
  PileMetrics metrics;
  // Cuts the cards' texts; it outlives the view.
  const ui::TextMeasurer* measurer;
  // Names the kinds the cards detect themselves; it outlives the view.
  const platform::DataDetector* detector = nullptr;

  // Without a bar layout the view measures the content, with no zone.
  PileView(PileLayout layout, NotifContent content, std::optional<NotifLayout> notifLayout, PileFace face,
           ui::Point origin, std::map<std::string, ui::Image> pictures, PileMetrics metrics,
           const ui::TextMeasurer& measurer, const platform::DataDetector* detector = nullptr);

  // The pile group's identity: constant while motion is not reduced, else
  // where the pieces stand, so a new placement cross-fades the group.
  int64_t identity(bool reduceMotion) const;
  // The clip that keeps the pile's pieces on the pile's side of the bar's
  // facing edge `edge` (a view y), reaching 4000 points past the bounds.
  static ui::Shape beyondTheNotif(NotifPlacement::Side side, double edge);

  // The card the pile keeps as one picture for a slot, as that picture
  // draws it (standing at its top, unfaded), in its frame's size grown by
  // `kKeptCardReach` on every side; none for a card drawn anew each frame.
  static std::optional<CardView> keptCard(CardView card);
  static constexpr double kKeptCardReach = 2;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const PileView&, const PileView&) = default;

 private:
  ui::Node piece(const PileSlot& slot) const;
  std::optional<ui::Image> picture(const std::optional<std::string>& id) const;
};

}  // namespace tavilune::kit
