// The screens' own switch, checkbox and radio mark, on in the accent colour.
// The switch and the checkbox are toggles over a binding, spoken as a switch
// and a checkbox with their labels; the track and the mark are pictures.
#pragma once

#include <string>

#include "ui/binding.h"
#include "ui/node.h"

namespace tavilune::paper {

// A sliding switch: a capsule track with a capsule knob, optionally ringed to
// draw the eye. The knob moves and the track changes colour over 0.14 s,
// at once under Reduce Motion.
struct SwitchTrack {
  bool isOn = false;
  bool tiny = false;
  bool aimed = false;

  struct Geometry {
    double width, height, inset, knobWidth, knobHeight, travel;
  };
  static Geometry geometry(bool tiny);
  static constexpr double kMoveSeconds = 0.14;

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const SwitchTrack&, const SwitchTrack&) = default;
};

// The checkbox's square.
struct CheckBox {
  bool isOn = false;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const CheckBox&, const CheckBox&) = default;
};

// One choice of a group, chosen or not; the row around it speaks for it.
struct RadioMark {
  bool isOn = false;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const RadioMark&, const RadioMark&) = default;
};

// The switch: its label is not drawn, only spoken. Clicks land on the track.
ui::Node PaperSwitch(std::string label, ui::Binding<bool> isOn, bool tiny = false, bool aimed = false);
// The box beside its label, 10 points apart; the whole row takes clicks. A
// `note` is small print under the label, part of the control: a click on it
// toggles the box, and the box is spoken with both lines.
ui::Node PaperCheckbox(std::string label, ui::Binding<bool> isOn, std::string note = {});

}  // namespace tavilune::paper
