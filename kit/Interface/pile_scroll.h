// The open pile's scroll position, counted in places (one per row), with a
// rubber-band give beyond both ends while the wheel turns and a settle on a
// whole place afterwards.
#pragma once

#include <cstdint>

#include "kit/Interface/notif_side.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::kit {

class PileScroll {
 public:
  explicit PileScroll(const PileMetrics& metrics);

  // Whole numbers are at rest; may lie up to the give beyond both ends.
  double position() const { return position_; }
  int64_t limit() const { return limit_; }
  // Lowers the position to the new limit when it lies above it.
  void setLimit(int64_t limit);

  // The whole place shown first.
  int64_t place() const;
  // How far past `place` the position stands, in [0, 1).
  double fraction() const;
  // How far the pile is pulled beyond an end, in points: negative below 0.
  double give() const;
  bool isAtRest() const;

  // A wheel delta in points; towards the open side scrolls forward.
  void scroll(double delta, NotifPlacement::Side side);
  // A drag of `by` places from the position `from`.
  void drag(double from, double by);
  // By whole places, from the nearest whole place, inside the range.
  void step(int64_t places);
  // Onto the nearest whole place inside the range.
  void settle();
  void rest() { position_ = 0; }

  const PileMetrics& metrics() const { return metrics_; }
  friend bool operator==(const PileScroll&, const PileScroll&) = default;

 private:
  // The metrics give a positive, finite length per place and a finite give.
  bool canScroll() const;
  void moveTo(double position);
  double top() const;

  PileMetrics metrics_;
  double position_ = 0;
  int64_t limit_ = 0;
};

}  // namespace tavilune::kit
