/*
 * Wraps content in a drawn window frame. The content gets the focus flag through its environment,
 * the dots are laid over its top leading corner, and the result is clipped to the rounded shape
 * and outlined.
 */
#include "paper/Controls/window_chrome.h"

#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace {

constexpr double kDot = 14;
constexpr double kDotGap = 9;
const RGBA kFrameLine = RGBA::black(0.22);

// The dots follow the colour scheme itself, not the Paper in the environment.
struct Lights {
  ui::Node body(const ui::Environment& env) const {
    const Paper paper(env.colorScheme);
    const RGBA idle = paper.dark ? RGBA(74, 74, 76, 1) : RGBA(230, 230, 233, 1);
    auto dot = [&](RGBA fill) {
      return ui::ZStack({ui::Fill(ui::Shape::circle(), fill), ui::StrokeBorder(ui::Shape::circle(), paper.hairline(), ui::StrokeStyle::ofWidth(0.5))})
          .frame(kDot, kDot);
    };
    // Three dots of 14 and two gaps of 9 make the width of 60; change them together.
    return ui::HStack({dot(Paper::trafficClose()), dot(idle), dot(idle)}, kDotGap).frame(60, kDot);
  }
  bool operator==(const Lights&) const { return true; }
};

}  // namespace

ui::Node WindowChrome(WindowChromeKind kind, bool showsFocus, ui::Node content) {
  const double inset = PaperWindowChrome::lightsInset(kind);
  const ui::Shape shape = ui::Shape::roundedRectangle(PaperWindowChrome::radius);
  // The outline comes after the clip, so the rounded clip cannot cut into it.
  return content.environment([showsFocus](ui::Environment& env) { env.set<ShowsFocusKey>(showsFocus); })
      .overlay(ui::view(Lights{}).padding({inset, inset, 0, 0}).accessibilityHidden(), ui::Alignment::topLeading())
      .clip(shape)
      .overlay(ui::StrokeBorder(shape, kFrameLine, ui::StrokeStyle::ofWidth(0.5)));
}

}  // namespace tavilune::paper
