// What the bar tells a screen reader: its entries in reading order, built
// afresh from what it shows at each request.
#pragma once

#include <optional>
#include <vector>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_spoken.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct PileSpeech {
  // The closed bar of `size`: the bar itself, then its answer button when it
  // shows one at `button`.
  static std::vector<PileSpoken> closed(const NotifContent& content, ui::Size size,
                                        std::optional<ui::Rect> button);
  // The open bar, then every piece of the pile shown more than half, the
  // last slot first.
  static std::vector<PileSpoken> open(const PileLayout& layout, const NotifContent& content, const PileFace& face);

  // The one id of the menu button, on the more card and on the lid alike.
  static constexpr const char* menuID = "menu";
  // The ids of the Fill Forward chooser's direction buttons.
  static constexpr const char* acrossID = "forward-across";
  static constexpr const char* downID = "forward-down";
  static constexpr const char* gridID = "forward-grid";
  // What an offered card action is called when spoken.
  static const char* actionName(CardAction action);

 private:
  static PileSpoken copy(const PileItem& item, const PileSlot& slot, const PileFace& face);
  static void pieceOf(const PileSlot& slot, const PileFace& face, std::vector<PileSpoken>& out);
};

}  // namespace tavilune::kit
