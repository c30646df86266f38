/*
 * Draws a miniature System Settings window: a sidebar with Privacy & Security selected, and beside
 * it a pane listing Terminal and Tavilune with their switches. SystemSettingsPicture::body joins
 * sidebar and paneView, clips them to the window shape and adds the shadow. Only the pane's title,
 * its summary and the state of Tavilune's switch come from the view's fields; the rest is fixed
 * sample content. Most tints are black or white at a low opacity chosen by inkPair for light or
 * dark paper.
 */
#include "paper/FirstLaunch/system_settings_picture.h"

#include <array>
#include <optional>

#include "paper/Controls/switches.h"
#include "paper/FirstLaunch/mini_shadow.h"
#include "paper/FirstLaunch/pictograms.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/pill.h"
#include "paper/Theme/system_colors.h"
#include "paper/Theme/tavilune_icon.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;

struct SidebarEntry {
  const char* name;
  // Tile colour as 0xRRGGBB, split by tileColor.
  uint32_t tile;
  std::optional<Pictogram> symbol;  // none: a gap
};

constexpr std::array<SidebarEntry, 6> kSidebar = {{
    {"Focus", 0x5856D6, Pictogram::moon},
    {"Screen Time", 0x5856D6, Pictogram::hourglass},
    {"", 0x000000, std::nullopt},
    {"Lock Screen", 0x1C1C1E, Pictogram::lock},
    {"Privacy & Security", 0x0A7AFF, Pictogram::hand},
    {"Touch ID & Password", 0xFF5A4F, Pictogram::touchId},
}};

// Takes one byte per channel, so 0x5856D6 becomes 88, 86, 214 at full opacity.
ui::RGBA tileColor(uint32_t rgb) {
  return ui::RGBA(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF), 1);
}

ui::Node innerBorder(ui::Shape shape, ui::RGBA color) { return ui::StrokeBorder(shape, color, ui::StrokeStyle::ofWidth(0.5)); }

// The three fills do not depend on the paper; only the thin ring around each dot changes between
// dark and light.
ui::Node windowButtons(const Paper& paper) {
  std::vector<ui::Node> dots;
  for (const ui::RGBA fill : {Paper::trafficClose(), Paper::trafficMin(), Paper::trafficZoom()}) {
    dots.push_back(ui::ZStack({ui::Fill(ui::Shape::circle(), fill),
                               innerBorder(ui::Shape::circle(), inkPair(paper, 0.14, 0.16))})
                       .frame(9, 9));
  }
  return ui::HStack(std::move(dots), 5).padding({8, 3, 11, 0});
}

ui::Node sidebarRow(const SidebarEntry& entry, const Paper& paper, const SystemColors& colors) {
  // A gap is just 7 points of height. Returning here also protects the code below, which reads
  // `entry.symbol` and must not do so when it is empty.
  if (!entry.symbol) return ui::Spacer(0).frame(std::nullopt, 7);
  // Selection goes by the start of the name, so renaming that entry in kSidebar would lose the
  // highlight and the white text.
  const bool selected = std::string_view(entry.name).starts_with("Privacy");
  const ui::Shape tileShape = ui::Shape::roundedRectangle(4.2);
  const ui::Node tile = ui::ZStack({ui::Fill(tileShape, tileColor(entry.tile)),
                                    ui::view(PictogramView{*entry.symbol, 9}).foregroundColor(ui::RGBA::white(1)),
                                    innerBorder(tileShape, ui::RGBA::white(0.22))})
                            .frame(15, 15);
  ui::Node row = ui::HStack({tile,
                             PlainText(entry.name, 10.5, FontWeight::Regular,
                                       selected ? ui::RGBA::white(1) : inkPair(paper, 0.86, 0.85)),
                             ui::Spacer()},
                            6)
                     .padding({0, 5, 0, 5})
                     .frame(std::nullopt, 22);
  if (selected) row = row.background(ui::Fill(ui::Shape::roundedRectangle(6), colors.accent));
  return row;
}

ui::Node sidebar(const Paper& paper, const SystemColors& colors) {
  std::vector<ui::Node> column{windowButtons(paper)};
  for (const SidebarEntry& entry : kSidebar) column.push_back(sidebarRow(entry, paper, colors));
  const ui::Shape box = ui::Shape::roundedRectangle(8);
  // The order of the modifiers matters. The 144 points include the inner padding, which leaves 134
  // for the rows; background and clip then follow that box, and the last padding stays outside it
  // as a margin to the window's edge.
  return ui::VStack(std::move(column), 0, ui::HAlign::Leading)
      .padding({0, 5, 0, 5})
      .frame(144, std::nullopt)
      .background(ui::ZStack({ui::Fill(box, inkPair(paper, 0.055, 0.045)), innerBorder(box, inkPair(paper, 0.07, 0.06))}))
      .clip(box)
      .padding({5, 5, 5, 0});
}

// `aimed` reaches only the switch. Every icon is held to 19 points square so that the names line
// up from row to row.
ui::Node appRow(std::string name, bool isOn, bool aimed, ui::Node icon, const Paper& paper) {
  return ui::HStack({icon.frame(19, 19), PlainText(std::move(name), 11, FontWeight::Regular, inkPair(paper, 0.86, 0.85)),
                     ui::Spacer(), ui::view(SwitchTrack{isOn, true, aimed})},
                    7)
      .padding({0, 7, 0, 8})
      .frame(std::nullopt, 28);
}

ui::Node paneView(const SystemSettingsPicture& p, const Paper& paper) {
  // The back arrow is drawn much stronger than the forward one, as in a window where one can only
  // go back.
  const ui::Node arrows =
      ui::HStack({ui::view(GlyphView{Glyph::chevronLeft, 9, 1.9}).foregroundColor(inkPair(paper, 0.62, 0.6)),
                  ui::view(GlyphView{Glyph::chevronRight, 9, 1.9}).foregroundColor(inkPair(paper, 0.25, 0.26))},
                 5)
          .padding({0, 5, 0, 5})
          .frame(std::nullopt, 20)
          .background(ui::ZStack({ui::Fill(Pill(), inkPair(paper, 0.08, 0.045)),
                                  innerBorder(Pill(), inkPair(paper, 0.12, 0.13))}));
  // A long pane name can shrink to 0.8 of its size, from 12.5 down to 10 points, to fit beside the
  // arrows.
  const ui::Node title =
      ui::HStack({arrows, ui::ShrinkingText(ui::TextRun(p.pane, 12.5, FontWeight::Bold), 0.8)}, 9).frame(std::nullopt, 36);
  // The text takes the height it needs at the width offered, up to 54 points, and the clip cuts
  // what runs past that. A summary of two lines takes 27 points, while one of six lines shows its
  // first four.
  ui::Node description = ui::view(PText(p.summary, 10.5, FontWeight::Regular, 13.5, PaperTone::secondary()));
  // At most four lines of 13.5 points.
  description = description.fixedSize(false, true).frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt,
                                                       std::nullopt, 4 * 13.5, ui::Alignment::topLeading()})
                    .clip(ui::Shape::rectangle())
                    .fixedSize(false, true)
                    .padding({1, 0, 8, 0});
  const ui::Shape listShape = ui::Shape::roundedRectangle(8);
  // Two rows of 28 points and a 1-point line make the list 57 points high. Terminal is always on
  // and never aimed; only the second row follows the view's fields.
  const ui::Node list =
      ui::VStack({appRow("Terminal", true, false, ui::view(TerminalGlyph{}), paper),
                  ui::Fill(ui::Shape::rectangle(), inkPair(paper, 0.085, 0.075)).frame(std::nullopt, 1).padding({0, 32, 0, 0}),
                  appRow("Tavilune", p.taviluneIsOn, p.aimed, ui::view(TaviluneIcon{19, true, true}), paper)},
                 0)
          .background(ui::ZStack({ui::Fill(listShape, inkPair(paper, 0.04, 0.03)),
                                  innerBorder(listShape, inkPair(paper, 0.07, 0.06))}));
  // The closing spacer takes up the height left over, which keeps title, description and list at
  // the top of the pane.
  return ui::VStack({title, Spread(description), list, ui::Spacer()}, 0, ui::HAlign::Leading).padding({0, 13, 0, 12});
}

}  // namespace

std::string SystemSettingsPicture::spoken() const {
  return "System Settings, Privacy & Security, " + pane + ": the switch for Tavilune";
}

ui::Node SystemSettingsPicture::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const ui::Shape window = ui::Shape::roundedRectangle(12);
  ui::AccessibilityInfo info;
  // The children are ignored so that the sample rows and switches are not read out as if they were
  // real controls; the one label from spoken() stands for the whole picture.
  info.element = ui::AccessibilityChildren::Ignore;
  info.role = "image";
  info.label = spoken();
  // The 12 passed to MiniShadow repeats the corner radius of `window`, and both calls use the same
  // ground colour, so each pair should change together.
  return MiniShadow(ui::HStack({sidebar(paper, systemColorsOf(env)), paneView(*this, paper)}, 0, ui::VAlign::Top)
                        .frame(width, height, ui::Alignment::topLeading())
                        .background(ui::Fill(window, pictureGround(paper)))
                        .clip(window),
                    12, pictureGround(paper))
      .accessibility(info);
}

// The colours are fixed instead of coming from inkPair, so the icon looks the same on dark and
// light paper. The gradient runs straight down from the lighter grey to the darker one.
ui::Node TerminalGlyph::body(const ui::Environment&) const {
  const ui::Shape box = ui::Shape::roundedRectangle(4.4);
  ui::LinearGradient gradient;
  gradient.stops = {{ui::RGBA(58, 58, 60, 1), 0}, {ui::RGBA(17, 17, 18, 1), 1}};
  gradient.start = {0.5, 0};
  gradient.end = {0.5, 1};
  return ui::ZStack({ui::Fill(box, gradient),
                     ui::Text(ui::TextRun(">_", 6.5, FontWeight::Bold, false, 0, ui::RGBA::white(1)), 1)
                         .fixedSize()
                         .padding({3.5, 3, 0, 0}),
                     ui::StrokeBorder(box, ui::RGBA::white(0.25), ui::StrokeStyle::ofWidth(0.5))},
                    ui::Alignment::topLeading())
      .frame(19, 19, ui::Alignment::topLeading());
}

}  // namespace tavilune::paper
