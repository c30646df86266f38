// Every control is drawn in the rectangle the layout gave its target, so
// what is drawn and what is pressed agree; the views keep no state.
#include "kit/Interface/forward_chooser_view.h"

#include <vector>

#include "base/overloaded.h"
#include "kit/Interface/forward_layout.h"
#include "kit/Interface/glyphs.h"
#include "kit/Interface/keycap_view.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/tokens.h"
#include "kit/Interface/whole_width.h"
#include "ui/kept_layers.h"

namespace tavilune::kit {

using namespace ui;

namespace {

// Opacities between 0 and 1: the first for the tint of a faint face, the second for the label of a
// step button that cannot be pressed further.
constexpr double faintFace = 0.03;
constexpr double dimmedLabel = 0.35;
constexpr double stepLabelSize = 14;
constexpr double landType = 12.5;
constexpr double capLeading = 3;
constexpr double capGap = 7;
constexpr double titleTrailing = 8;
constexpr double moreLeading = 9;
constexpr double numberHeight = 20;

// Any scheme other than dark gets the light tokens.
const Tokens& tokensFor(const Environment& env) {
  return env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
}

TextRun run(std::string text, double size, FontWeight weight, RGBA color) {
  TextRun made = pieceRun(std::move(text), size, weight, 0);
  made.color = color;
  return made;
}

// A piece in a rectangle of the pile, placed inside the slot.
Node placed(Node piece, const Rect& r, const Rect& slot) {
  // Targets are given in the pile's coordinates but drawn in a stack that starts at the slot's
  // corner, so the slot's origin is taken off: x 120 in a slot at 100 is offset by 20. This holds
  // only in a stack aligned to the top leading corner, as head() and land() build theirs.
  return std::move(piece).frame(r.width, r.height).offset(r.x - slot.x, r.y - slot.y);
}

// A face of the depth tint's colour only, faint, with a hairline inside it.
std::vector<Node> faintFaceAndEdge(const Shape& shape, const Tokens& t, double hairline) {
  // The order matters in a stack: the hairline comes second so that it is drawn over the face.
  return {Fill(shape, t.glass.depthTint.withAlpha(faintFace)),
          StrokeBorder(shape, t.slotLine, StrokeStyle::ofWidth(hairline))};
}

// A cell's number on a small hollow key cap: wider from three characters on.
// The cap is the same for every cell of its width: it is kept as a picture,
// and the number drawn over it as the cap draws its legend.
Node numberCap(const std::string& text, const PileMetrics& metrics, const Tokens& t) {
  // Counts bytes, which equal characters here because the text is a number in digits: 99 gets the
  // cap 22 wide, 100 the one 30 wide.
  const bool wide = text.size() >= 3;
  PileMetrics::Key size = metrics.smallKey;
  size.width = wide ? 30 : 22;
  size.height = numberHeight;
  size.legend = wide ? metrics.type.seatWide : metrics.type.seat;
  size.legendTracking = 0;
  // The legend is passed empty so that no cell's number gets into the kept picture. The two widths
  // need a name each, as their pictures differ.
  const Node cap = keptLayers(wide ? "forwardNumber|wide" : "forwardNumber|narrow",
                              view(KeycapView(NotifContent::Key::hollow, size, "", t.label)), {});
  // The padding below makes the text's box taller by the lip, so the centred stack sets the number
  // half a lip higher, on the cap's face.
  const Node legend = Text(TextRun{text, size.legend, FontWeight::Semibold, true, 0, t.label})
                          .fixedSize()
                          .padding(EdgeInsets{0, 0, size.lip, 0});
  return ZStack({cap, legend}).frame(size.width, size.height);
}

}  // namespace

Node ForwardPieceView::body(const Environment& env) const {
  return part == ForwardPart::head ? head(env) : land(env);
}

// The cap and title are placed from the metrics; the other controls come from the slot's targets,
// one by one, so a control whose target the layout leaves out is not drawn.
Node ForwardPieceView::head(const Environment& env) const {
  const Tokens& t = tokensFor(env);
  const ForwardLayout::Metrics& layout = ForwardLayout::spec;
  const auto& places = metrics.places;
  const double capSize = metrics.cap.inPlace;
  const Rect& frame = slot.frame;

  // The cap is centred by its top padding: a cap of 20 in a frame 32 high gets 6 above it. The
  // title is centred by a frame of the full height instead, and starts after the cap and its gap.
  std::vector<Node> layers{
      view(KindCapView::lidCap(Glyphs::autoSign(), capSize, metrics.cap))
          .padding(EdgeInsets{(frame.height - capSize) / 2, places.lidPaddingLeading, 0, 0}),
      Text(run(std::string(title), metrics.type.value, FontWeight::Semibold, t.label), 1)
          .fixedSize()
          .frame(std::nullopt, frame.height)
          .padding(EdgeInsets{0, places.lidPaddingLeading + capSize + places.lidCapGap, 0, 0}),
  };

  // A button at its limit is still drawn, with a dimmed label and no hover tint, so the head does
  // not shift when `perRow` reaches a bound.
  const auto stepButton = [&](const char* label, bool enabled, const PileTarget& target) {
    const bool on = enabled && hover == target.hit;
    const Shape circle = Shape::circle();
    std::vector<Node> button{
        Fill(circle, on ? t.hoverTint : t.glass.depthTint.withAlpha(faintFace)),
        StrokeBorder(circle, t.slotLine, StrokeStyle::ofWidth(metrics.hairline)),
        Text(run(label, stepLabelSize, FontWeight::Medium, t.label), 1)
            .fixedSize()
            .opacity(enabled ? 1 : dimmedLabel),
    };
    return placed(ZStack(std::move(button)), target.rect, frame);
  };

  for (const PileTarget& target : slot.targets) {
    const auto* hit = std::get_if<PileHit::Forward>(&target.hit.value);
    // The slot can list targets of other kinds; those are not the chooser's and are passed over.
    if (!hit) continue;
    std::visit(
        base::overloaded{
            [&](const ForwardHit::Direction& d) {
              // Being chosen goes before hover, so the chosen segment keeps its face and edge
              // while the pointer is on it.
              const bool chosen = d.direction == chooser.direction;
              const Shape capsule = Shape::capsule();
              std::vector<Node> segment;
              if (chosen) {
                segment = faintFaceAndEdge(capsule, t, metrics.hairline);
              } else if (hover == target.hit) {
                segment.push_back(Fill(capsule, t.hoverTint));
              }
              // `kit::title` is qualified because the view's own member `title` hides the
              // function.
              segment.push_back(
                  Text(run(std::string(kit::title(d.direction)), layout.type,
                           chosen ? FontWeight::Semibold : FontWeight::Medium,
                           chosen ? t.label : t.label2),
                       1)
                      .fixedSize());
              layers.push_back(placed(ZStack(std::move(segment)), target.rect, frame));
            },
            [&](const ForwardHit::More&) {
              layers.push_back(stepButton("+", chooser.canHaveMore(), target));
            },
            [&](const ForwardHit::Fewer&) {
              layers.push_back(stepButton("\u2212", chooser.canHaveFewer(), target));
              // The words about the step are drawn along with this button because their position
              // depends on it: they start `stepGap` after its right edge. With that edge at 150, a
              // frame at 100 and a gap of 8, the padding is 58.
              const ForwardLayout::StepWords words = ForwardLayout::stepWords(chooser);
              layers.push_back(
                  Text(AttributedText({run(words.strong, layout.type, FontWeight::Semibold, t.label),
                                       run(words.rest, layout.type, FontWeight::Medium, t.label2)}),
                       1)
                      .fixedSize()
                      .frame(std::nullopt, frame.height)
                      .padding(EdgeInsets{0, target.rect.maxX() - frame.x + layout.stepGap, 0, 0}));
            },
        },
        hit->hit.value);
  }
  // Both the stack and its frame are aligned to the top leading corner, since the offsets from
  // placed() are measured from there.
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(frame.width, frame.height, Alignment::topLeading());
}

Node ForwardPieceView::land(const Environment& env) const {
  const Tokens& t = tokensFor(env);
  const Rect& frame = slot.frame;
  const auto shown = chooser.shown(ForwardLayout::landRows, ForwardLayout::landColumns);
  const auto rects = ForwardLayout::cells(chooser, frame, ForwardLayout::spec);
  const Shape face = Shape::roundedRectangle(ForwardLayout::spec.cellRadius);

  std::vector<Node> layers;
  // The cells and their rectangles come from two separate calculations, so both loops stop at the
  // shorter side and index neither past its end.
  for (std::size_t i = 0; i < shown.rows.size() && i < rects.rows.size(); ++i) {
    for (std::size_t j = 0; j < shown.rows[i].size() && j < rects.rows[i].size(); ++j) {
      const ForwardChooser::Cell& cell = shown.rows[i][j];
      // Every cell of a land has the same face: drawn once, painted again.
      std::vector<Node> framed{keptLayers("forwardCell|" + std::to_string(metrics.hairline),
                                          ZStack(faintFaceAndEdge(face, t, metrics.hairline)), {})};
      // The spacer takes the width left over, which keeps the cap and title at the cell's left.
      framed.push_back(
          HStack({numberCap(std::to_string(cell.number), metrics, t),
                  Text(run(cell.title, landType, FontWeight::Medium, t.label), 1),
                  Spacer(0)},
                 capGap)
              .padding(EdgeInsets{0, capLeading, 0, titleTrailing}));
      layers.push_back(placed(ZStack(std::move(framed)), rects.rows[i][j], frame));
    }
  }
  // The count goes in the rectangle the layout sets aside for it: with 10 cells and 8 shown it
  // reads "+2".
  if (rects.more) {
    layers.push_back(placed(
        HStack({Text(run("+" + std::to_string(shown.more), landType, FontWeight::Semibold,
                         t.label2),
                     1)
                    .fixedSize(),
                Spacer(0)},
               0)
            .padding(EdgeInsets{0, moreLeading, 0, 0}),
        *rects.more, frame));
  }
  return ZStack(std::move(layers), Alignment::topLeading())
      .frame(frame.width, frame.height, Alignment::topLeading());
}

}  // namespace tavilune::kit
