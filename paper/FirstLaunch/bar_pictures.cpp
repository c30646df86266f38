/*
 * Draws three still pictures for the first launch: the end of a menu bar, a tooltip and the
 * notification bar. Each body takes its colours from the Paper in the environment and builds its
 * nodes from the struct's own fields. The menu bar is hidden from accessibility, while the
 * notification bar is spoken as a single image with a sentence made from the same line and chord
 * that it draws.
 */
#include "paper/FirstLaunch/bar_pictures.h"

#include "paper/Controls/key_cap.h"
#include "paper/Controls/stage.h"
#include "paper/FirstLaunch/pictograms.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Model/first_launch_state.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace {
using ui::FontWeight;
}  // namespace

ui::Node MenuBarEndPicture::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const ui::RGBA ink = paper.dark ? ui::RGBA::white(0.94) : ui::RGBA::black(0.88);
  std::vector<ui::Node> key{ui::view(StatusKeyGlyph{filled, 18.5})};
  // Tests whether there is a count, not its value, so a count of 0 is still drawn as "0".
  if (count) key.push_back(PlainText(std::to_string(*count), 13, FontWeight::Semibold, ink));
  // The leading spacer takes the spare width and pushes the items to the trailing end.
  return ui::HStack({ui::Spacer(0), ui::HStack(std::move(key), 4), ui::view(PictogramView{Pictogram::wifi, 13.5, 0.1}),
                     ui::view(PictogramView{Pictogram::battery, 17, 0.06}),
                     ui::view(PictogramView{Pictogram::controlCenter, 13, 0.09}),
                     PlainText("Tue Oct 6  9:41 AM", 13, FontWeight::Medium, ink)},
                    16)
      .foregroundColor(ink)
      .padding({0, 10, 0, 10})
      .frame(std::nullopt, height)
      .accessibilityHidden();
}

ui::Node TooltipPicture::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const ui::Shape box = ui::Shape::roundedRectangle(5);
  // The text keeps its own size rather than being cut to the space offered. The outline's path
  // lies 0.25 outside the box, half of its 0.5 width, so the line runs along the outside of the
  // edge without covering the fill.
  return ui::Text(ui::TextRun(text, 11, FontWeight::Regular, false, 0, inkPair(paper, 0.86, 0.85)))
      .fixedSize()
      .padding({3, 7, 4, 7})
      .background(ui::Fill(box, paper.dark ? ui::RGBA(58, 58, 60, 1) : ui::RGBA(244, 244, 244, 1)))
      .overlay(ui::Stroke(box.inset(-0.25), inkPair(paper, 0.16, 0.16), ui::StrokeStyle::ofWidth(0.5)))
      .shadow(ui::RGBA::black(0.18), 3, 0, 2);
}

// The "1 of 2" is fixed here and again in the counter that body() draws, so the two must be
// changed together.
std::string LimitedNotifPicture::spoken() const {
  return "The bar without Command-V: " + TryItState::lines[0] + ", 1 of 2. Next, " + Chord::spoken(next.display()) + ".";
}

ui::Node LimitedNotifPicture::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const ui::RGBA strong = paper.ink();
  const ui::RGBA soft = paper.softInk();
  // The two lines have set heights of 15 and 14 with no gap, so the column is 29 high whichever
  // second line `nextPastes` chooses.
  const ui::Node column =
      ui::VStack({ui::Text(ui::TextRun(TryItState::lines[0], 13, FontWeight::Semibold, false, 0, strong), 1).frame(std::nullopt, 15),
                  ui::Text(ui::TextRun(nextPastes ? "Next pastes it." : "On the clipboard. ⌘V pastes it.", 11,
                                       FontWeight::Regular, false, 0, soft),
                           1)
                      .frame(std::nullopt, 14)},
                 0, ui::HAlign::Leading);
  const ui::Node counter = ui::Text(ui::AttributedText({ui::TextRun("1", 13, FontWeight::Semibold, false, 0, strong),
                                                        ui::TextRun(" of 2", 13, FontWeight::Regular, false, 0, soft)}),
                                    1)
                               .fixedSize();
  const ui::Node nextGroup =
      ui::HStack({PlainText("Next", 13, FontWeight::Semibold, strong),
                  ui::view(HollowKey{next.display(), 22, 34, 11.5, 0.02, false, false})},
                 7);
  ui::AccessibilityInfo info;
  // Ignoring the children keeps the separate texts and the key from being read out beside the
  // label.
  info.element = ui::AccessibilityChildren::Ignore;
  info.role = "image";
  info.label = spoken();
  return NotifGlass(ui::HStack({ui::view(KindCap{Glyph::textTool, 22}).padding({0, 1, 0, 0}), Spread(column), counter, nextGroup},
                               10)
                        .padding({0, 8, 0, 10})
                        .frame(width, height),
                    16, std::nullopt)
      .accessibility(info);
}

}  // namespace tavilune::paper
