// The geometry of the capture marks: how far a mark's outline stands out of
// its value, its corners and line, where its number cap sits, and how many
// marks still get caps.
#pragma once

namespace tavilune::kit {

struct CaptureMetrics {
  double outX = 8;  // beyond the value's frame on the left and on the right
  double outY = 4;  // above and below it
  double radius = 7;
  double line = 1.5;
  double capGap = 10;  // between the outline and the cap at its left
  int mostCaps = 40;   // caps only while there are at most this many marks

  static const CaptureMetrics& spec() {
    static const CaptureMetrics metrics;
    return metrics;
  }
  friend bool operator==(const CaptureMetrics&, const CaptureMetrics&) = default;
};

}  // namespace tavilune::kit
