/*
 * Draws the switch from `isOn` and its metrics alone: `isOn` picks the track's fill and the end
 * the knob is aligned to.
 */
#include "kit/Interface/flow_switch_view.h"

#include "kit/Interface/box_shadows.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

Node FlowSwitchView::body(const Environment& env) const {
  const Tokens& t = Tokens::of(env.colorScheme);
  const Node track = Fill(Shape::capsule(), isOn ? t.flowSwitch.on : t.flowSwitch.off);
  // The inset is padded around the knob, so aligning it to either end still leaves that gap to the
  // track.
  const Node knob = ZStack({view(BoxShadows{Shape::capsule(), t.knobShadow(), t.knobLine(), false}),
                            Fill(Shape::capsule(), t.flowSwitch.knob)})
                        .frame(metrics.knobWidth, metrics.knobHeight)
                        .padding(metrics.inset);
  const Alignment side{isOn ? HAlign::Trailing : HAlign::Leading, VAlign::Center};
  return ZStack({track, knob}, side).frame(metrics.width, metrics.height).accessibilityHidden();
}

}  // namespace tavilune::kit
