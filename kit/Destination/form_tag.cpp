#include "kit/Destination/form_tag.h"

#include <cstdio>

#include "kit/Destination/form_tokens.h"
#include "kit/Interface/box_shadows.h"
#include "kit/Interface/pile_metrics.h"
#include "ui/kept_layers.h"

namespace tavilune::kit {

using namespace ui;

Node FormTag::body(const Environment& env) const {
  const FormTokens& tokens = FormTokens::resolve(env.colorScheme);
  const double tracking = metrics.tagType * metrics.tagTracking;
  const double hairline = PileMetrics::standard().hairline;
  std::vector<Node> words{Text(TextRun(word, metrics.tagType, strong ? FontWeight::Semibold : FontWeight::Medium,
                                       false, tracking, tokens.tagInk),
                               1)};
  if (why) words.push_back(Text(TextRun(*why, metrics.tagType, FontWeight::Regular, false, tracking, tokens.tagInk2), 1));
  const Shape ground = Shape::roundedRectangle(metrics.tagRadius);
  // Tags of one width share one picture of their ground and shadows.
  char key[64];
  std::snprintf(key, sizeof key, "formTag|%.17g", metrics.tagRadius);
  const Node background = keptLayers(key,
                                     ZStack({view(BoxShadows{ground, tokens.tagShadow, tokens.tagLine, false}),
                                             Fill(ground, tokens.tagGround),
                                             view(EdgeBand{ground, hairline}).foregroundColor(tokens.tagTopLight)}),
                                     Elevation{tokens.tagLine, tokens.tagShadow}.reach());
  return HStack({HStack(std::move(words), metrics.tagWhyGap), view(FieldCap(cap, legend, metrics))}, metrics.tagGap)
      .padding(EdgeInsets{0, metrics.tagLeading, 0, metrics.tagEnd})
      .frame(std::nullopt, metrics.tagHeight)
      .background(background);
}

}  // namespace tavilune::kit
