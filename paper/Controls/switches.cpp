/*
 * Builds the on-off controls: a sliding switch, a checkbox with an optional note, and a radio
 * mark. PaperSwitch and PaperCheckbox wrap a toggle around a binding and draw the value the toggle
 * passes them with SwitchTrack or CheckBox. The binding is also read once per build for the spoken
 * value, "1" or "0". CheckBox and RadioMark share one helper and differ only in their shape and
 * sign.
 */
#include "paper/Controls/switches.h"

#include "paper/Controls/control_strokes.h"

#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/pill.h"
#include "paper/Theme/system_colors.h"
#include "ui/control.h"

namespace tavilune::paper {

namespace {

// Colours of these controls alone.
const RGBA kTrackEdge = RGBA::black(0.06);
const RGBA kKnobEdge = RGBA::black(0.1);
const RGBA kKnobShadow = RGBA::black(0.22);
constexpr double kKnobBlur = 1;
constexpr double kKnobDrop = 1;
const RGBA kDarkKnob = RGBA(226, 226, 226, 1);
constexpr double kEdge = 0.5;
constexpr double kMarkSide = 16;
constexpr double kBoxRadius = 4.5;
constexpr double kTickSide = 10;
constexpr double kTickWeight = 2.2;
constexpr double kDotSide = 6;
constexpr double kCheckboxGap = 10;

// The box and the radio mark: on in the accent, off in the field face ringed by the box rule.
ui::Node mark(const ui::Shape& shape, bool isOn, ui::Node onSign, const ui::Environment& env) {
  const Paper paper = paperOf(env);
  const ui::Node ground = ui::Fill(shape, isOn ? systemColorsOf(env).accent : paper.fieldFace());
  const ui::Node top = isOn ? std::move(onSign) : ui::StrokeBorder(shape, paper.boxRule(), ui::StrokeStyle::ofWidth(kEdge));
  // The mark is hidden from assistive tools because the control around it speaks the state.
  return ui::ZStack({ground, top}).frame(kMarkSide, kMarkSide).accessibilityHidden();
}

}  // namespace

// The numbers depend on each other. The knob's height is the track's less the inset twice, 20 − 2
// · 2 = 16, and the last number is the distance the knob moves, 44 − 26 − 2 · 2 = 14. For the tiny
// size that gives 15 − 3 = 12 and 30 − 18 − 3 = 9.
SwitchTrack::Geometry SwitchTrack::geometry(bool tiny) {
  return tiny ? Geometry{30, 15, 1.5, 18, 12, 9} : Geometry{44, 20, 2, 26, 16, 14};
}

ui::Node SwitchTrack::body(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const SystemColors system = systemColorsOf(env);
  const Geometry g = geometry(tiny);
  // The knob is opaque, so its shadow is its pill's blurred: cast from the
  // pill alone, the blur is kept between frames instead of made anew.
  const ui::Node knob = ui::ZStack({ui::Fill(Pill(), kKnobShadow).blur(kKnobBlur).offset(0, kKnobDrop),
                                    ui::Fill(Pill(), paper.dark ? kDarkKnob : RGBA::white(1)),
                                    ui::StrokeBorder(Pill(), kKnobEdge, ui::StrokeStyle::ofWidth(kEdge))})
                            .frame(g.knobWidth, g.knobHeight)
                            .padding({0, g.inset, 0, g.inset})
                            .id("knob");
  // The knob has no position of its own: the stack's alignment puts it at one end or the other,
  // and its side padding keeps it off the edge. Above and below, centring leaves the same gap.
  ui::Node track = ui::ZStack({ui::Fill(Pill(), isOn ? system.accent : paper.rule()),
                               ui::StrokeBorder(Pill(), kTrackEdge, ui::StrokeStyle::ofWidth(kEdge)), knob},
                              isOn ? ui::Alignment::trailing() : ui::Alignment::leading())
                       .frame(g.width, g.height);
  // Only a change between on and off starts the slide; under Reduce Motion the knob jumps.
  if (!env.reduceMotion) track = track.animation(ui::Curve::easeOut(kMoveSeconds), isOn ? "on" : "off");
  // The ring is added after the animation, outside what slides. It stays in place in both states
  // and gets a width of 0 when the switch is not aimed at.
  return track.overlay(
      ui::Stroke(Pill(-kRingOutset), paper.focusRing(system.keyboardFocus), ui::StrokeStyle::ofWidth(aimed ? kRingWidth : 0)));
}

ui::Node CheckBox::body(const ui::Environment& env) const {
  const ui::Node tick =
      ui::view(GlyphView{Glyph::check, kTickSide, kTickWeight, ui::LineCap::Round, ui::LineJoin::Round})
          .foregroundColor(RGBA::white(1));
  return mark(ui::Shape::roundedRectangle(kBoxRadius), isOn, tick, env);
}

ui::Node RadioMark::body(const ui::Environment& env) const {
  // A dot of 6 in a mark of 16 leaves 5 points around it.
  const ui::Node dot = ui::Fill(ui::Shape::circle(), RGBA::white(1)).frame(kDotSide, kDotSide);
  return mark(ui::Shape::circle(), isOn, dot, env);
}

ui::Node PaperSwitch(std::string label, ui::Binding<bool> isOn, bool tiny, bool aimed) {
  const bool on = isOn.get();
  return ui::Toggle(
             isOn, [tiny, aimed](const ui::ControlState&, bool value) { return ui::view(SwitchTrack{value, tiny, aimed}); },
             Pill(), Pill())
      .accessibility(ui::controlAccessibility(ui::ControlRole::Switch, std::move(label), on ? "1" : "0"));
}

ui::Node PaperCheckbox(std::string label, ui::Binding<bool> isOn, std::string note) {
  const bool on = isOn.get();
  // This has to be put together before the label and note are moved into the closure below, which
  // leaves them unspecified. An empty note adds no comma, so the label is then spoken alone.
  const std::string spoken = note.empty() ? label : label + ", " + note;
  return ui::Toggle(isOn,
                    [label = std::move(label), note = std::move(note)](const ui::ControlState&, bool value) {
                      ui::Node text = ui::view(PText{label});
                      // The second line exists only when there is a note, so a plain checkbox
                      // keeps the height of its label.
                      if (!note.empty()) text = ui::VStack({text, ui::view(Fine{note})}, 0, ui::HAlign::Leading);
                      // Aligning at the top keeps the box beside the label when a note makes the
                      // text taller.
                      return ui::HStack({ui::view(CheckBox{value}), text}, kCheckboxGap, ui::VAlign::Top);
                    })
      .accessibility(ui::controlAccessibility(ui::ControlRole::Checkbox, spoken, on ? "1" : "0"));
}

}  // namespace tavilune::paper
