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
  // The closed pile shows nothing.
  void clear();

 private:
  PileSide& side_;
};

}  // namespace tavilune::app
