// What the open pile is to show: its rows, scroll, what the pointer does to
// them, and which chooser is open. The layout turns it into slots.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/notif_side.h"
#include "kit/Interface/pile_commands.h"
#include "kit/Interface/pile_item.h"
#include "kit/Interface/pile_rows.h"
#include "kit/Interface/shape_choice.h"
#include "ui/geometry.h"

namespace tavilune::kit {

struct PileScene {
  // At which ends of the bar its two end zones sit.
  enum class Ends { both, left, right };

  struct Find {
    std::vector<PileItem> matches{};
    int64_t found = 0;
    friend bool operator==(const Find&, const Find&) = default;
  };

  struct Split {
    SplitAt at = SplitAt::line;
    std::vector<std::string> pieces{};
    friend bool operator==(const Split&, const Split&) = default;
  };

  struct Carry {
    enum class Landing { place, notif, nowhere };
    // None while a drop from another application is previewed.
    std::optional<PileRow> row{};
    // The place, from 0 at the bar, where it would land.
    int64_t index = 0;
    // Where the carried card is drawn; none draws none.
    std::optional<ui::Point> origin{};
    // What a drop from another application would add.
    std::optional<PileItem> preview{};
    Landing landing = Landing::nowhere;
    friend bool operator==(const Carry&, const Carry&) = default;
  };

  // A two-part sentence whose lead is drawn bold.
  struct Explained {
    std::string bold;
    std::string rest;
    friend bool operator==(const Explained&, const Explained&) = default;
  };

  NotifPlacement::Side side = NotifPlacement::Side::up;
  Ends ends = Ends::both;
  PileRows rows{};
  int64_t scroll = 0;
  // How far the pile is pulled out of the bar while the pointer pulls it.
  std::optional<double> travel{};
  // The copy whose card is opened.
  std::optional<std::string> pointed{};
  // The row under the pointer.
  std::optional<std::string> hovered{};
  std::optional<Split> split{};
  std::optional<Find> find{};
  std::optional<Carry> carry{};
  bool showsLid = true;
  std::optional<ForwardChooser> forward{};
  std::optional<ShapeChoice> shapes{};
  int64_t waiting = 0;
  int64_t nextNumber = 1;
  std::optional<PileRow> nextRow{};
  std::optional<std::string> draggedOut{};
  std::optional<Explained> explainedWords{};

  // The rows in view: at most the default metrics' place count from `scroll`.
  std::span<const PileRow> visible() const;

  friend bool operator==(const PileScene&, const PileScene&) = default;
};

}  // namespace tavilune::kit
