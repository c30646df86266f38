/*
 * Draws the macOS paste question lying over a sample letter, made only of shapes and text, so its
 * buttons are pictures and do nothing. The body takes the paper and system colours from the
 * environment and hands them to `letter` and `alert`, which each build a card and cast its shadow
 * through CastShadows. To a screen reader the whole is a single image labelled by `spoken`. That
 * sentence repeats the alert's title and button by hand, so the two must be changed together.
 */
#include "paper/FirstLaunch/pasteboard_question_picture.h"

#include "paper/FirstLaunch/mini_shadow.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Model/first_launch_state.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/pill.h"
#include "paper/Theme/system_colors.h"
#include "paper/Theme/tavilune_icon.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;

// The first letters of the given name and of the family name.
std::string initials(const std::string& fullName) {
  // Takes the first character and the one after the first space: "First Last" gives "FL". A name
  // without a space, or with nothing after it, gives one letter, and an empty name gives an empty
  // string.
  const std::size_t space = fullName.find(' ');
  std::string out = fullName.substr(0, 1);
  if (space != std::string::npos && space + 1 < fullName.size()) out += fullName.substr(space + 1, 1);
  return out;
}

ui::Node hairline(const Paper& paper) {
  return ui::Fill(ui::Shape::rectangle(), inkPair(paper, 0.1, 0.1)).frame(std::nullopt, 0.5);
}

// The fixed height keeps the lines evenly spaced whatever the font measures.
ui::Node bodyLine(ui::Node line) { return line.frame(std::nullopt, 17, ui::Alignment::leading()); }

ui::Node letter(const Paper& paper) {
  const ui::RGBA ink = inkPair(paper, 0.86, 0.85);
  const ui::RGBA soft = inkPair(paper, 0.62, 0.6);
  std::vector<ui::Node> buttons;
  for (int i = 0; i < 3; ++i) {
    buttons.push_back(ui::ZStack({ui::Fill(ui::Shape::circle(), paper.dark ? ui::RGBA(74, 74, 76, 1) : ui::RGBA(230, 230, 233, 1)),
                                  ui::StrokeBorder(ui::Shape::circle(), inkPair(paper, 0.14, 0.16), ui::StrokeStyle::ofWidth(0.5))})
                          .frame(10, 10));
  }
  const ui::Node titleBar =
      ui::HStack({ui::HStack(std::move(buttons), 6), PlainText("Inbox", 12, FontWeight::Semibold, soft), ui::Spacer()}, 8)
          .padding({0, 11, 0, 0})
          .frame(std::nullopt, 34);
  // The sender, the avatar's initials and the selected line all come from this one entry of
  // TryItState, so they cannot disagree.
  const std::string& name = TryItState::lines[0];
  const ui::Node avatar = ui::ZStack({ui::Fill(ui::Shape::circle(), ui::RGBA(138, 143, 152, 1)),
                                      PlainText(initials(name), 10, FontWeight::Semibold, ui::RGBA::white(1))})
                              .frame(26, 26);
  const ui::Node sender =
      ui::HStack({avatar, ui::VStack({PlainText(name, 12, FontWeight::Semibold, ink).frame(std::nullopt, 15),
                                      PlainText("Application, Operations Manager", 10, FontWeight::Regular, soft)
                                          .frame(std::nullopt, 13)},
                                     0, ui::HAlign::Leading)},
                 8)
          .padding({0, 0, 9, 0});
  // The name drawn selected: the selection reaches a point past the text on
  // each side without widening the line.
  const ui::Node selected = PlainText(name, 12, FontWeight::Regular, ink)
                                .background(ui::Fill(ui::Shape::rectangle(), paper.textSelection()).padding({0, -1, 0, -1}));
  // The rows take 166 of the card's 178 points: 34.5 for the title bar and its line, 11 inset, 37
  // for the sender and its gap, 9.5 for the line and its gap, 23 for the greeting and 51 for the
  // last three lines. The spacer takes the remaining 12, so a further 17-point line would not fit.
  const ui::Node message =
      ui::VStack({sender, hairline(paper).padding({0, 0, 9, 0}),
                  bodyLine(PlainText("Hello, my details:", 12, FontWeight::Regular, ink)).padding({0, 0, 6, 0}),
                  bodyLine(selected), bodyLine(PlainText(TryItState::lines[1], 12, FontWeight::Regular, ink)),
                  bodyLine(PlainText("Harbour & Lane Freight, Tolvik", 12, FontWeight::Regular, ink))},
                 0, ui::HAlign::Leading)
          .padding({11, 13, 0, 13});
  const ui::Shape shape = ui::Shape::roundedRectangle(11);
  // The order matters. The clip comes after the background so that the square fill gets round
  // corners, and before the outline, which lies just outside the shape and would be cut away. The
  // corner radius 11 and the ground are given again to CastShadows and must match the card.
  return CastShadows(ui::VStack({titleBar, hairline(paper), message, ui::Spacer()}, 0, ui::HAlign::Leading)
                         .frame(222, 178, ui::Alignment::topLeading())
                         .background(ui::Fill(ui::Shape::rectangle(), pictureGround(paper)))
                         .clip(shape)
                         .overlay(OuterHairline(11, ui::RGBA::black(0.2))),
                     11, pictureGround(paper), {{ui::RGBA(0, 10, 40, 0.2), 10, 0, 8}});
}

ui::Node alertButton(std::string title, bool aimed, const Paper& paper, const SystemColors& colors) {
  // The unbounded width lets the two buttons share the row equally. The alert's 252 points less 16
  // at each side and the 8-point gap leave 106 for each.
  ui::Node face = PlainText(std::move(title), 12, FontWeight::Medium, inkPair(paper, 0.86, 0.85))
                      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt, std::nullopt,
                                                 std::nullopt, ui::Alignment::center()})
                      .frame(std::nullopt, 26)
                      .background(ui::Fill(Pill(0), inkPair(paper, 0.09, 0.08)));
  // The ring marks the button to choose. As an overlay it leaves the button's size alone, so both
  // stay equal; its 1.5 is half the ring's width, as 0.25 is half the hairline's.
  if (aimed) face = face.overlay(ui::Stroke(Pill(-1.5), paper.focusRing(colors.keyboardFocus), ui::StrokeStyle::ofWidth(3)));
  return face;
}

ui::Node alert(const Paper& paper, const SystemColors& colors) {
  // This card needs no clip: its background is already the rounded shape and the padding keeps the
  // content away from the corners. Its height follows the text, and CastShadows measures the
  // result.
  const ui::Shape shape = ui::Shape::roundedRectangle(20);
  return CastShadows(ui::VStack({ui::view(TaviluneIcon{40, true, false}).padding({0, 0, 10, 0}),
                     ui::view(PText("“Tavilune” is trying to access the pasteboard.", 13, FontWeight::Bold, 17)),
                     ui::HStack({alertButton("Don’t Allow Paste", false, paper, colors),
                                 alertButton("Allow Paste", true, paper, colors)},
                                8)
                         .padding({14, 0, 0, 0})},
                    0, ui::HAlign::Leading)
      .padding({16, 16, 14, 16})
      .frame(252, std::nullopt, ui::Alignment::leading())
      .background(ui::Fill(shape, pictureGround(paper)))
      .overlay(OuterHairline(20, ui::RGBA::black(0.22))),
      20, pictureGround(paper), {{ui::RGBA::black(0.12), 5, 0, 4}, {ui::RGBA(0, 10, 40, 0.36), 24, 0, 22}});
}

}  // namespace

std::string PasteboardQuestionPicture::spoken() {
  return "macOS asks: “Tavilune” is trying to access the pasteboard. The button to choose is Allow Paste.";
}

ui::Node PasteboardQuestionPicture::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  ui::AccessibilityInfo info;
  // Without this the letter's text and the alert's buttons would be read out as if they were
  // really on the page.
  info.element = ui::AccessibilityChildren::Ignore;
  info.role = "image";
  info.label = spoken();
  // The alert comes second so that it lies on top. The letter spans 22 to 244 across and the alert
  // starts at 176, so it covers the letter's last 68 points and ends at 428. Offsets do not count
  // in layout, so both are placed from the same top-left corner.
  return ui::ZStack({letter(paper).offset(22, 18), alert(paper, systemColorsOf(env)).offset(176, 26)},
                    ui::Alignment::topLeading())
      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt, std::nullopt, ui::kInfinity,
                                 ui::Alignment::topLeading()})
      .accessibility(info);
}

}  // namespace tavilune::paper
