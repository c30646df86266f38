// Timing curves of animations: ease curves over a duration, and springs.
#pragma once

namespace tavilune::ui {

struct Curve {
  enum class Kind { Linear, EaseIn, EaseOut, EaseInOut, Spring };
  Kind kind = Kind::EaseInOut;
  double duration = 0.35;  // seconds; a spring's is when it has settled
  double response = 0.55;  // spring: period of the undamped oscillation, seconds
  double damping = 1;      // spring: damping fraction

  static Curve linear(double d) { return {Kind::Linear, d}; }
  static Curve easeIn(double d) { return {Kind::EaseIn, d}; }
  static Curve easeOut(double d) { return {Kind::EaseOut, d}; }
  static Curve easeInOut(double d) { return {Kind::EaseInOut, d}; }
  static Curve spring(double response, double damping);

  // Progress from 0 to 1 (a spring may overshoot) at `elapsed` seconds.
  double progress(double elapsed) const;
  bool finished(double elapsed) const { return elapsed >= duration; }

  friend bool operator==(const Curve&, const Curve&) = default;
};

}  // namespace tavilune::ui
