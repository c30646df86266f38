/*
 * Draws a card's search field as a stack of layers, from the back: ring, fill, hairline border,
 * the row with sign, query and count, and last a cross for each target. The row pads its trailing
 * end by one button and the trailing margin, so its text stays clear of the cross. Words and count
 * come from the face, the crosses' places from the slot.
 */
#include "kit/Interface/card_view.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"

namespace tavilune::kit {

using namespace ui;

std::string CardView::foundWords(int64_t found) {
  return found == 1 ? "1 found" : std::to_string(found) + " found";
}

Node CardView::findField(const Environment& env, const Tokens& tokens) const {
  const auto& p = metrics.places;
  const bool dark = env.colorScheme == ColorScheme::Dark;
  const double w = slot.frame.width, h = slot.frame.height;
  const Shape capsule = Shape::capsule();
  StrokeStyle ring = StrokeStyle::ofWidth(p.findRing);
  ring.miterLimit = 10;
  std::vector<Node> row{view(GlyphView(Glyphs::search(), p.findSign, 1.6 * p.findSign / 16))
                            .frame(p.findSign, p.findSign)
                            .foregroundColor(tokens.label2)
                            .padding({0, 0, 0, p.findSignGap})};
  if (face.drawsQuery) {
    row.push_back(Text(TextRun(face.query.value_or(""), metrics.type.find, FontWeight::Regular, false, 0, tokens.label), 1));
    row.push_back(Fill(Shape::rectangle(), tokens.flowSwitch.on).frame(1.5, 15).padding({0, 1, 0, 0}));
  }
  row.push_back(Spacer(0));
  // The count is hidden by opacity and not left out, so its width stays reserved and the row does
  // not shift when it appears.
  row.push_back(Text(TextRun(foundWords(face.found), metrics.type.found, FontWeight::Regular, true, 0, tokens.label2), 1)
                    .fixedSize()
                    .padding({0, 0, 0, p.findCountGap})
                    .opacity(face.finding() ? 1 : 0));
  // The negative padding moves the ring's path out by half its width, so the line lies just
  // outside the capsule. A ring of 4 would have its path 2 outside and cover 0 to 4.
  std::vector<Node> layers{Stroke(capsule, tokens.focusRing, ring).padding(-p.findRing / 2).frame(w, h),
                 Fill(capsule, dark ? RGBA(30, 31, 34, 1) : RGBA(255, 255, 255, 1)).frame(w, h),
                 StrokeBorder(capsule, dark ? RGBA::white(0.1) : RGBA::black(0.15), StrokeStyle::ofWidth(metrics.hairline))
                     .frame(w, h),
                 HStack(std::move(row), 0)
                     .padding({0, p.findPaddingLeading, 0, p.morePaddingTrailing + p.moreButton})
                     .frame(w, h)};
  for (size_t i = 0; i < slot.targets.size(); ++i) {
    const PileTarget& target = slot.targets[i];
    layers.push_back(
        sign(Glyphs::xmark(), target.rect, face.hovers(target.hit), p.moreSign, 1.7, tokens).id(std::to_string(i)));
  }
  return ZStack(std::move(layers), Alignment::topLeading());
}

}  // namespace tavilune::kit
