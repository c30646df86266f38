// The open pile's scene and its rebuild: everything the open pile shows is
// laid out from one scene, faced with the bar's words, and published only
// where it changed. Holds nothing of its own. Main thread only.
#pragma once

#include <optional>

#include "app/Interface/pile_side.h"
#include "kit/Interface/pile_scene.h"

namespace tavilune::app {

class PileRebuild {
 public:
  explicit PileRebuild(PileSide& side);
  PileRebuild(const PileRebuild&) = delete;
  PileRebuild& operator=(const PileRebuild&) = delete;

  // The scene the other collaborators' state makes now.
  kit::PileScene scene() const;
  void rebuild(std::optional<ui::Curve> animation);
  // What the pile's next opening shows once it stands open, opening on
  // `side` with `ends`, laid out now while the pile is closed (the pile's
  // rows read afresh, as an opening reads them): its layout, face, words
  // and pictures. None while the pile is away from closed.
  std::optional<PileSide::State> opening(kit::NotifPlacement::Side side, kit::PileScene::Ends ends) const;
  // The closed pile shows nothing.
  void clear();

 private:
  // What `layout`, laid out from `scene`, shows with the bar standing as in
  // `now`: the layout, its face, words and pictures; the rest left unset.
  PileSide::State faced(kit::PileLayout layout, const kit::PileScene& scene, const PileSide::State& now) const;

  PileSide& side_;
};

}  // namespace tavilune::app
