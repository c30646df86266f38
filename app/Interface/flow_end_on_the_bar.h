// The end of the Flow on the bar once everything was pasted: said for a
// while, then asked about once, or the Flow turned off, or left on. It notes
// the Flow's moves as they happen, so that a pending end starts again after
// a paste, a copy joining or the Flow switched off and on. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "app/Interface/bar_side.h"
#include "core/engine/flow_status_view.h"

namespace tavilune::app {

class FlowEndOnTheBar {
 public:
  using FlowEnd = BarFlowEnd;

  explicit FlowEndOnTheBar(BarSide& side);
  FlowEndOnTheBar(const FlowEndOnTheBar&) = delete;
  FlowEndOnTheBar& operator=(const FlowEndOnTheBar&) = delete;

  // Each change of the Flow's status, as it happens.
  void noteTheFlow(const core::FlowStatusView& status);
  // On each refresh: whether the Flow is over, and whether it is on.
  void follow(bool over, bool flowOn, bool announcing, double at);
  // The person kept the Flow on when asked.
  void keptOn() { flowEnd_ = FlowEnd{FlowEnd::Settled{}}; }

  const FlowEnd& flowEnd() const { return flowEnd_; }
  bool endedItself() const { return endedItself_; }
  // When saying the end runs out; none unless it is being said.
  std::optional<double> deadline() const;

 private:
  // What the Flow last was: a paste, a copy joining or the Flow switched off
  // and on moves it.
  struct FlowMark {
    uint64_t total = 0;
    uint64_t done = 0;
    uint64_t switches = 0;
    friend bool operator==(const FlowMark&, const FlowMark&) = default;
  };

  void turnFlowOffAfterItsLastPaste();

  BarSide& side_;
  FlowMark flowMark_{};
  bool lastEnabled_ = false;
  FlowMark endMark_{};
  FlowEnd flowEnd_{};
  bool wasOver_ = false;
  bool endedItself_ = false;
};

}  // namespace tavilune::app
