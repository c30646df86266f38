// Carrying a card in the open pile: lifting it, aiming it at a place or the
// bar, landing it, the pile scrolling while it is held near an end, and the
// pile's handle. Holds the carry (also a drag's preview, which the drags
// aim), where the card was taken hold of and where the handle was. Main
// thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/pile_side.h"
#include "kit/Interface/pile_scene.h"

namespace tavilune::app {

class PileCarry {
 public:
  using Carry = kit::PileScene::Carry;

  explicit PileCarry(PileSide& side);
  PileCarry(const PileCarry&) = delete;
  PileCarry& operator=(const PileCarry&) = delete;

  const std::optional<Carry>& carry() const { return carry_; }
  // Where the pointer took hold of the card, from its corner.
  ui::Vector grab() const { return grab_; }

  void lift(const std::string& id, ui::Point at);
  void move(ui::Point to, double time);
  // The pointer rests while carrying: the pile may still scroll.
  void tick(ui::Point at, double time);
  void land(std::optional<ui::Point> at);
  void putBack();
  void beginHandle();
  void moveHandle(ui::Vector by);
  void endHandle();

  // Aims a carry at the spot under the pointer, among that many rows; true
  // when where it would land changed.
  bool aim(Carry& carry, ui::Point at, int64_t among);
  // The drags carry a copy or a preview as well.
  void hold(Carry carry) { carry_ = std::move(carry); }
  void letGo() { carry_.reset(); }
  // The carried card left the pile in a drag out of it.
  void handedOut();
  // The rows in view, the one with that id left out.
  std::vector<kit::PileRow> visibleOtherThan(const std::optional<std::string>& id) const;

 private:
  struct CarryScrolls {
    double since = 0;
    double last = 0;
  };
  PileContents& contents() const;
  PileScrolling& scrolling() const;
  PileHits& hits() const;
  void nearAnEnd(ui::Point at, double time);
  void reorder(const kit::PileItem& item, int64_t index, const std::vector<kit::PileRow>& among);

  PileSide& side_;
  std::optional<Carry> carry_;
  std::string landsNowhere_ = "nowhere";
  ui::Vector grab_{};
  std::optional<CarryScrolls> scrolls_;
  std::optional<double> handleFrom_;
};

}  // namespace tavilune::app
