// What the bar tells a screen reader: its entries in reading order, built
// afresh from what it shows at each request.
#pragma once

#include <optional>
#include <vector>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_spoken.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct PileSpeech {
  // The closed bar of `size`: the bar itself, then its answer button when it
  // shows one at `button`.
  static std::vector<PileSpoken> closed(const NotifContent& content, ui::Size size,
                                        std::optional<ui::Rect> button);
};

}  // namespace tavilune::kit
