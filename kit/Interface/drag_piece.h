// The picture under a copy dragged out of the pile: its carried card with
// the lifted shadow, drawn off screen at the screen's scale.
#pragma once

#include <optional>

#include "kit/Interface/pile_item.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/geometry.h"
#include "ui/image.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::kit {

struct DragPiece {
  // The card's size in the picture (not the picture's).
  static ui::Size size(const PileMetrics& metrics);
  // The room between each edge of the picture and the card: all the lifted
  // shadow reaches in either scheme, so the picture never cuts it off.
  static ui::EdgeInsets margin();
  // The picture's size: the card with its room around it.
  static ui::Size pictureSize(const PileMetrics& metrics);
  // The card and its shadow, the card `margin()` in from the picture's edges.
  static ui::Node view(const PileItem& item, bool dark, const std::optional<ui::Image>& picture,
                       const PileMetrics& metrics, const ui::TextMeasurer& measurer);
  // The environment the picture is drawn in: its scheme, glass as plain fills.
  static ui::Environment environment(bool dark);
  // None when nothing could be drawn.
  static std::optional<ui::Image> image(const PileItem& item, bool dark, const std::optional<ui::Image>& picture,
                                        double scale, const PileMetrics& metrics, const ui::TextMeasurer& measurer);
};

}  // namespace tavilune::kit
