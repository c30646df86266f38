// The bar as the open pile lays it out: a glass capsule holding the Flow
// switch, the bar's message and the end zone's word, with fillets between
// its parts and a thin progress line along its bottom edge. It only draws:
// presses are caught over named regions, and it is hidden from speech.
#pragma once

#include <optional>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_slot.h"
#include "kit/Interface/tokens.h"
#include "ui/image.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::kit {

struct CapsuleView {
  PileCapsule capsule;
  NotifContent content;
  NotifLayout layout;
  PileFace face;
  std::optional<ui::Image> picture;
  PileMetrics metrics;

  // Without a layout the capsule measures the content itself, with no zone.
  CapsuleView(PileCapsule capsule, NotifContent content, std::optional<NotifLayout> layout, PileFace face,
              std::optional<ui::Image> picture, PileMetrics metrics, const ui::TextMeasurer& measurer);

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const CapsuleView&, const CapsuleView&) = default;

 private:
  // `content` moved so that its left edge falls on pile x `x`.
  ui::Node at(ui::Node content, double x) const;
  ui::Node flowGroup(const Tokens& tokens) const;
  ui::Node endWord(const Tokens& tokens) const;
};

}  // namespace tavilune::kit
