/*
 * Turns the bar's rectangles, given in pile coordinates, into one stack of layers. The constructor
 * fixes the message layout, and body then builds the layers from the glass upwards, shifting the
 * parts from pile x to the bar's own x through `at`. Both end groups pass through the same room
 * rule, so they appear together as the zone widens. The finished stack is cut to the rounded shape
 * last, which also trims whatever reaches past its corners.
 */
#include "kit/Interface/capsule_view.h"

#include <string>

#include "kit/Interface/fillet_view.h"
#include "kit/Interface/flow_switch_view.h"
#include "kit/Interface/glass_surface.h"
#include "kit/Interface/notif_view.h"
#include "kit/Interface/pile_shadows.h"
#include "kit/Interface/whole_once_it_has_room.h"

namespace tavilune::kit {

using namespace ui;

// Members are initialised in the order they are declared, so the order matters here. `content` is
// already set when the layout is fitted, while `n` has been moved from; `metrics` comes last, so
// the fit has to read the parameter `m`, which is moved only afterwards.
CapsuleView::CapsuleView(PileCapsule c, NotifContent n, std::optional<NotifLayout> l, PileFace f,
                         std::optional<Image> p, PileMetrics m, const TextMeasurer& measurer)
    : capsule(std::move(c)),
      content(std::move(n)),
      layout(l ? std::move(*l) : NotifLayout::fit(content, m, std::nullopt, measurer)),
      face(std::move(f)),
      picture(std::move(p)),
      metrics(std::move(m)) {}

// With a bar starting at pile x −108, a part at 324 moves by 324 + 108 = 432. The parameter hides
// the member of the same name.
Node CapsuleView::at(Node content, double x) const { return content.offset(x - capsule.frame.minX(), 0); }

// The word keeps its natural width whatever the zone, and the clip cuts off what does not fit, so
// a narrow zone neither wraps nor squeezes it.
Node CapsuleView::flowGroup(const Tokens& t) const {
  const auto& n = metrics.notif;
  const Node word =
      Text(AttributedText({TextRun{"Flow", metrics.type.value, FontWeight::Semibold, false, 0, t.label}}), 1)
          .fixedSize();
  return HStack({view(FlowSwitchView{face.flowOn, metrics.toggle}), word}, n.endZoneGap)
      .padding(EdgeInsets{0, n.endZoneLeading, 0, 0})
      .frame(capsule.flow.width, capsule.flow.height, Alignment::leading())
      .clip(Shape::rectangle());
}

Node CapsuleView::endWord(const Tokens& t) const {
  TextRun run{"Start Over", metrics.type.value, FontWeight::Semibold, false, 0, t.label};
  double opacity = 1;
  // Start Over stands unless the face asks for the next paste; a disabled one is dimmed twice, by
  // the secondary label colour and by the opacity.
  if (const auto* next = std::get_if<PileFace::End::PasteNext>(&face.end.value)) {
    run = TextRun{face.nextWord, metrics.type.value, FontWeight::Medium, false, 0, next->enabled ? t.label : t.label2};
    if (!next->enabled) opacity = 0.6;
  }
  return Text(AttributedText({std::move(run)}), 1)
      .fixedSize()
      .opacity(opacity)
      .frame(capsule.paste.width, capsule.paste.height)
      .clip(Shape::rectangle());
}

Node CapsuleView::body(const Environment& env) const {
  const Tokens& t = Tokens::of(env.colorScheme);
  const auto& n = metrics.notif;
  const Rect& frame = capsule.frame;
  const Shape shape = Shape::roundedRectangle(n.radius);
  // The end groups show only once their zone has room for them.
  const WholeOnceItHasRoom roomy{capsule.zone, n.endZoneWords, n.endZone};

  // Each layer is named, so one coming or going leaves the others' identities.
  std::vector<Node> layers;
  layers.push_back(view(GlassSurface(shape, 0)).frame(frame.width, frame.height).id("glass"));
  layers.push_back(at(roomy(flowGroup(t)), capsule.flow.minX()).id("flow"));
  layers.push_back(at(view(NotifView(content, layout, picture, capsule.notif.width, metrics, true, capsule.seat,
                                     capsule.takes)),
                      capsule.notif.minX())
                       .id("message"));
  if (capsule.takes)
    layers.push_back(at(view(TakingPlace{metrics}).frame(capsule.notif.width, capsule.notif.height),
                        capsule.notif.minX())
                         .id("taking")
                         .transition(TransitionKind::Opacity));
  layers.push_back(at(roomy(endWord(t)), capsule.paste.minX()).id("end"));
  // The index names the fillet, so removing one from the middle passes its identity on to the
  // next.
  for (size_t i = 0; i < capsule.fillets.size(); ++i)
    layers.push_back(
        at(view(FilletView{metrics}).frame(std::nullopt, n.height), capsule.fillets[i]).id("fillet-" + std::to_string(i)));
  if (content.progress)
    layers.push_back(NotifView::progressLine(*content.progress, frame.width, metrics, t)
                         .offset(0, frame.height - n.progressHeight)
                         .id("progress"));
  // Top leading alignment makes the offsets count from the bar's top left corner; centred layers
  // would start elsewhere and miss their places.
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(frame.width, frame.height, Alignment::topLeading())
      .clip(shape)
      .accessibilityHidden();
}

}  // namespace tavilune::kit
