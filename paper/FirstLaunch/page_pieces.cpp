/*
 * Gives the guide's pages their shared column, title, lede and step mark, so that insets and type
 * sizes are set in one place. The text pieces are plain functions returning nodes. StepMark is a
 * view value whose body picks its colours from the environment, which lets one mark follow the
 * light and dark schemes.
 */
#include "paper/FirstLaunch/page_pieces.h"

#include "paper/FirstLaunch/step_text.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace {
using ui::FontWeight;
constexpr double kNumberSize = 11;
}  // namespace

ui::Node StepBody(std::vector<ui::Node> content) {
  // The column adds no spacing of its own; each piece brings its gap as top padding, as Lede does.
  return Spread(ui::VStack(std::move(content), 0, ui::HAlign::Leading).padding({18, 24, 20, 24}));
}

ui::Node Headline(std::string string) {
  // The tracking is a share of the type size: -0.018 at 22 points is -0.396 points.
  return AsHeader(
      ui::view(PText(std::move(string), 22, FontWeight::Bold, 27, PaperTone::label(), -0.018, FontWeight::Semibold)));
}

ui::Node Lede(std::string string) {
  return ui::view(PText(std::move(string), 13, FontWeight::Regular, 18, PaperTone::secondary(), 0, FontWeight::Semibold))
      .padding({5, 0, 0, 0});
}

ui::Node StepMark::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  ui::Node mark = ui::Empty();
  if (mode == Mode::done) {
    mark = ui::ZStack({ui::Fill(ui::Shape::circle(), paper.markFill()),
                       ui::view(GlyphView{Glyph::check, kNumberSize, 2.1, ui::LineCap::Round, ui::LineJoin::Round})
                           .foregroundColor(paper.markInk())});
  } else {
    // The two ringed modes share one drawing and differ only in line width and ink.
    const bool live = mode == Mode::live;
    mark = ui::ZStack(
        {ui::StrokeBorder(ui::Shape::circle(), live ? paper.ink() : paper.faintInk(),
                          ui::StrokeStyle::ofWidth(live ? 1.5 : 1)),
         ui::view(PText(std::to_string(number), kNumberSize, FontWeight::Semibold, std::nullopt,
                        PaperTone::of(live ? paper.ink() : paper.softInk())))});
  }
  // The fixed frame keeps the mark's size the same for one digit or two.
  return mark.frame(side, side).accessibilityHidden();
}

}  // namespace tavilune::paper
