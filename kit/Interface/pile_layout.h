// The laid-out open pile: every piece as a positioned slot, the bar beside
// it as a capsule, how far it scrolls and reaches. Made from a scene and the
// metrics; moved (pulled, blended, shifted); hit-tested.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/notif_side.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_scene.h"
#include "kit/Interface/pile_slot.h"
#include "kit/Interface/shape_metrics.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace tavilune::kit {

struct PileLayout {
  // The slots of a chooser laid out by its own feature, and how far it
  // reaches beyond the bar.
  struct ChooserSlots {
    std::vector<PileSlot> slots{};
    double reach = 0;
    friend bool operator==(const ChooserSlots&, const ChooserSlots&) = default;
  };
  using ForwardSlots =
      std::function<ChooserSlots(const ForwardChooser& chooser, bool up, double x, double width,
                                 double notifHeight, const ForwardLayout::Metrics&)>;

  // What the layout needs beside the scene and the metrics.
  struct Services {
    const ui::TextMeasurer& measurer;
    // None: the chooser's own layout.
    ForwardSlots forwardSlots{};
    // The commands the lid offers.
    std::vector<LidCommand> listed = listedLidCommands();
  };

  // Where a carried card is over.
  struct CarrySpot {
    enum class Kind { place, notif, end, nowhere };
    Kind kind = Kind::nowhere;
    // For `place`: the place index from 0 at the bar.
    int64_t index = 0;
    // Why it lands nowhere: "end" or "nowhere".
    std::optional<std::string_view> why() const;
    friend bool operator==(const CarrySpot&, const CarrySpot&) = default;
  };

  // Every piece, back to front.
  std::vector<PileSlot> slots{};
  PileCapsule capsule{};
  int64_t maxScroll = 0;
  // From the bar's edge on the pile's side to the far edge of the last piece.
  double reach = 0;
  NotifPlacement::Side side = NotifPlacement::Side::up;

  friend bool operator==(const PileLayout&, const PileLayout&) = default;

  // The layout engine.
  static PileLayout make(const PileScene& scene, const PileMetrics& metrics,
                         const Services& services);

  // Words the layout and the cards share.
  static constexpr std::string_view splitAtEach = "Split at each";
  static std::string betweenWords(int64_t first, int64_t last, int64_t count);
  static std::string deckNameWords(const PileDeck& deck);
  static std::string seat(int64_t from, int64_t count);
  static std::string splitInto(int64_t pieces);
  // Lines the text takes wrapped to `width`, 1 … `most`; the first
  // `boldPrefix` UTF-16 units are set semibold.
  static int64_t lines(const ui::TextMeasurer& measurer, std::string_view text, double width,
                       double size, int64_t most, int64_t boldPrefix);
  // The Paste All As chooser: the land area between the bar and the lid of
  // shape segments, and how far they reach beyond the bar.
  static ChooserSlots shapeSlots(const ui::TextMeasurer& measurer, const ShapeChoice& choice,
                                 const PileScene& scene, const PileCapsule& capsule,
                                 const PileMetrics& metrics);
  // The height the land area needs for the chosen shape at `width`.
  static double landHeight(const ui::TextMeasurer& measurer, const ShapeChoice& choice,
                           double width, const ShapeMetrics& shapes);
  // What a lid command does, worded for the copies that wait.
  static PileScene::Explained explanation(LidCommand command, int64_t waiting);

  // The bar beside the open pile.
  static PileCapsule capsuleFor(const PileScene& scene, const PileMetrics& metrics);
  // The slots pressed toward the bar while the pile is pulled out `travel`.
  static std::vector<PileSlot> pulled(std::vector<PileSlot> slots, double travel, bool up,
                                      const PileMetrics& metrics);
  // The layout a fraction `t` of the way from `a` to `b`.
  static PileLayout blend(const PileLayout& a, const PileLayout& b, double t);
  // The slots moved `d` away from the bar (toward it when negative).
  PileLayout shifted(double d) const;

  // What the point means; none over nothing. Points into this layout.
  const PileHit* hit(ui::Point point) const;
  bool isBesideThePile(ui::Point point, double slack) const;
  bool hasLeft(ui::Point point, double margin) const;
  static int64_t carryIndex(ui::Point point, NotifPlacement::Side side, int64_t places,
                            const PileMetrics& metrics);
  CarrySpot carrySpot(ui::Point point, int64_t places, const PileMetrics& metrics) const;
  ui::Rect bounds() const;
  int64_t glassSurfaces() const;
  // Stands for where the pieces are: each slot's id, left, top and height
  // in order; the same placement gives the same value within one run.
  int64_t arrangement() const;

  // Press areas the engine puts into slots.
  static std::vector<PileTarget> actionTargets(const ui::TextMeasurer& measurer,
                                               const PileItem& item, double cardBottom,
                                               double right, const PileMetrics& metrics);
  static std::vector<PileTarget> splitTargets(const ui::TextMeasurer& measurer,
                                              const PileItem& item, const PileScene::Split& split,
                                              ui::Rect card, const PileMetrics& metrics);
  static std::vector<PileTarget> lidTargets(const ui::TextMeasurer& measurer,
                                            std::span<const LidCommand> listed, double x, double y,
                                            double width, bool menu, const PileMetrics& metrics);
};

}  // namespace tavilune::kit
