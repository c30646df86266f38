// The bar's collaborators, owned by the pile presenter and made once, with
// the record they all stand on; each reaches the others through it.
#pragma once

#include <memory>

namespace tavilune::app {

struct BarSide;
class BarTimedFacts;
class BarRefresh;
class FlowEndOnTheBar;
class YesKey;
class FeatureSayings;
class ShapeChooser;

struct BarParts {
  BarParts();
  BarParts(const BarParts&) = delete;
  BarParts& operator=(const BarParts&) = delete;
  ~BarParts();

  std::unique_ptr<BarSide> side;
  std::unique_ptr<BarTimedFacts> facts;
  std::unique_ptr<BarRefresh> refresh;
  std::unique_ptr<FlowEndOnTheBar> flowEnd;
  std::unique_ptr<YesKey> yesKey;
  std::unique_ptr<FeatureSayings> sayings;
  std::unique_ptr<ShapeChooser> shapes;
};

}  // namespace tavilune::app
