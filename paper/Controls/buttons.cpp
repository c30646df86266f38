/*
 * Builds the three kinds of button from two layers. A factory function wraps the action in a
 * ui::Button, whose closure receives the current ControlState and returns a face holding label,
 * state and, except for links, style. The face's body then picks the colours from the Paper and
 * the system colours in the environment, so a face stores no colours itself. Comparing two faces
 * covers every field its body reads, but not the environment.
 */
#include "paper/Controls/buttons.h"

#include "paper/Theme/paper.h"
#include "paper/Theme/pill.h"
#include "paper/Theme/system_colors.h"
#include "ui/control.h"

namespace tavilune::paper {

namespace {

// Pressed shades laid over a capsule button's fill.
constexpr double kPrimaryPressedShade = 0.14;
constexpr double kPlainPressedShade = 0.07;
// Used for the pressed highlight and for the focus outline of an unfilled icon button, so that the
// two coincide.
constexpr double kIconHighlightRadius = 6;
constexpr double kLinkFontSize = 11;
constexpr double kLinkPressedOpacity = 0.6;

// A state field that starts to affect a face must be added here as well, or two faces that look
// different would compare equal.
bool same(const ui::ControlState& a, const ui::ControlState& b) {
  return a.pressed == b.pressed && a.focused == b.focused && a.enabled == b.enabled;
}

ui::Node labelText(const std::string& text, double size, ui::FontWeight weight, RGBA color) {
  return ui::Text(ui::TextRun(text, size, weight, true, 0, color), 1);
}

}  // namespace

PaperButtonStyle::Metrics PaperButtonStyle::metrics(Size size) {
  switch (size) {
    case Size::regular: return {28, 14, 13, ui::FontWeight::Regular};
    case Size::large: return {36, 20, 15, ui::FontWeight::Semibold};
    case Size::small: return {26, 6, 12, ui::FontWeight::Medium};
  }
  // Reached only by a value outside the enumerators; it repeats the regular metrics and has to
  // change with them.
  return {28, 14, 13, ui::FontWeight::Regular};
}

bool PaperButtonFace::operator==(const PaperButtonFace& o) const {
  return label == o.label && style == o.style && same(state, o.state);
}
bool PaperIconButtonFace::operator==(const PaperIconButtonFace& o) const {
  return label == o.label && style == o.style && same(state, o.state);
}
bool PaperLinkFace::operator==(const PaperLinkFace& o) const { return label == o.label && same(state, o.state); }

ui::Node PaperButtonFace::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const auto m = PaperButtonStyle::metrics(style.size);
  // A disabled primary button gives up the accent and is drawn like a disabled plain one: faint
  // ink on the wash.
  const bool primaryEnabled = style.kind == PaperButtonStyle::Kind::primary && state.enabled;
  const RGBA ink = primaryEnabled ? RGBA::white(1) : state.enabled ? paper.ink() : paper.faintInk();
  const RGBA fill = primaryEnabled ? systemColorsOf(env).accent : paper.wash();
  const double shade = state.pressed ? (primaryEnabled ? kPrimaryPressedShade : kPlainPressedShade) : 0;
  ui::Node face = labelText(label, m.fontSize, m.weight, ink);
  // Keeps the label at its natural width in a narrow space, so the button grows past the room
  // instead of cutting the text.
  if (!style.stretch) face = face.fixedSize(true, false);
  face = face.padding({0, m.padding, 0, m.padding});
  // The wide frame goes outside the padding, so the capsule takes the whole width offered while
  // the label keeps its room at both ends.
  if (style.stretch) {
    ui::node::FlexFrame wide;
    wide.maxWidth = ui::kInfinity;
    face = face.frame(wide);
  }
  // The height is set before the background, so the capsule fills all of it. The shade is overlaid
  // even at opacity 0, so a face has the same two fills in every state.
  return face.frame(std::nullopt, m.height)
      .background(ui::Fill(Pill(), fill))
      .overlay(ui::Fill(Pill(), RGBA::black(shade)));
}

ui::Node PaperIconButtonFace::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const RGBA ink = state.enabled ? paper.softInk() : paper.faintInk();
  const ui::Node box = ui::view(label).foregroundColor(ink).frame(style.width, style.height);
  // The filled look returns before the pressed state is read: it has no pressed variant.
  if (style.filled) return box.background(ui::Fill(Pill(), paper.wash()));
  return box.background(
      ui::Fill(ui::Shape::roundedRectangle(kIconHighlightRadius), state.pressed ? paper.wash() : RGBA::clear()));
}

ui::Node PaperLinkFace::body(const ui::Environment& env) const {
  const RGBA ink = state.enabled ? systemColorsOf(env).link : paperOf(env).faintInk();
  return labelText(label, kLinkFontSize, ui::FontWeight::Regular, ink).opacity(state.pressed ? kLinkPressedOpacity : 1);
}

ui::Node PaperButton(std::string text, PaperButtonStyle style, std::function<void()> action) {
  // The closure copies the text instead of moving it, because the spoken label below still needs
  // it.
  return ui::Button(std::move(action),
                    [text, style](const ui::ControlState& s) {
                      return ui::view(PaperButtonFace{text, style, s});
                    },
                    Pill(), Pill())
      .accessibility(ui::controlAccessibility(ui::ControlRole::Button, text));
}

ui::Node PaperIconButton(GlyphView glyph, PaperIconButtonStyle style, std::function<void()> action) {
  // Only the focus outline follows the look; clicks count in the whole rectangle either way.
  const ui::Shape focus = style.filled ? Pill() : ui::Shape::roundedRectangle(kIconHighlightRadius);
  return ui::Button(std::move(action),
                    [glyph, style](const ui::ControlState& s) { return ui::view(PaperIconButtonFace{glyph, style, s}); },
                    ui::Shape::rectangle(), focus)
      .accessibility(ui::controlAccessibility(ui::ControlRole::Button));
}

ui::Node PaperLink(std::string text, std::function<void()> action) {
  // Copied before the text is moved into the closure, which leaves `text` unspecified.
  const std::string spoken = text;
  return ui::Button(std::move(action),
                    [text = std::move(text)](const ui::ControlState& s) { return ui::view(PaperLinkFace{text, s}); })
      .accessibility(ui::controlAccessibility(ui::ControlRole::Button, spoken));
}

}  // namespace tavilune::paper
