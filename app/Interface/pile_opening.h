// Pulling the pile out of the bar, opening and closing it: the pile's state,
// how far it is pulled, which way it opens and which ends of the open bar
// have room. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/Interface/pile_side.h"
#include "base/weak_callbacks.h"
#include "kit/Interface/notif_side.h"
#include "kit/Interface/pile_scene.h"

namespace tavilune::app {

class PileOpening {
 public:
  using Intent = PileIntent;

  explicit PileOpening(PileSide& side);
  PileOpening(const PileOpening&) = delete;
  PileOpening& operator=(const PileOpening&) = delete;

  // How far the pile is pulled out or grown, none once it stands open.
  std::optional<double> travel() const { return travel_; }
  kit::NotifPlacement::Side side() const { return opensTo_; }
  kit::PileScene::Ends ends() const { return ends_; }
  void setSide(kit::NotifPlacement::Side side) { opensTo_ = side; }
  void setEnds(kit::PileScene::Ends ends) { ends_ = ends; }

  void perform(const Intent& intent);
  void open(const std::string& by, bool finding);
  void close(const std::string& reason, bool animated);

 private:
  void pull(double shown);
  void endPull(bool opens);
  // What every opening starts from: the pile read afresh, at rest.
  void begin();
  void finishClosing();
  void enter(PilePresenter::PileState state);
  // "pile.open" with its fields; `timing` adds how long opening took.
  void journalOpen(const std::string& by, std::optional<std::pair<uint64_t, uint64_t>> timing);
  ui::Curve opening() const;
  bool isAway() const;

  PileSide& side_;
  std::optional<double> travel_;
  kit::NotifPlacement::Side opensTo_ = kit::NotifPlacement::Side::up;
  kit::PileScene::Ends ends_ = kit::PileScene::Ends::both;
  // Each closing takes a token; an opening meanwhile takes another.
  int64_t closing_ = 0;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
