/*
 * Turns one lifted flag into both the bar's scale and its animation curve, so size and movement
 * switch together.
 */
#include "kit/Interface/lifted_notif.h"

namespace tavilune::kit {

double LiftedNotif::scale(bool lifted, bool reduceMotion, const PileMetrics& metrics) {
  return lifted && !reduceMotion ? metrics.motion.liftScale : 1;
}

ui::Node LiftedNotif::dressed(ui::Node bar, bool lifted, const ui::Environment& env, const PileMetrics& metrics) {
  const auto& motion = metrics.motion;
  const ui::Curve curve = lifted ? ui::Curve::easeOut(motion.lift)
                                 : ui::Curve::spring(motion.landing.response, motion.landing.damping);
  // Reduce Motion acts through the scale alone: it is 1 in both states, leaving the curve no size
  // change.
  return bar.scaleEffect(scale(lifted, env.reduceMotion, metrics)).animation(curve, lifted ? "lifted" : "resting");
}

}  // namespace tavilune::kit
