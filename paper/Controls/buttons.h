// The screens' push buttons in three looks: a text on a capsule (plain or
// primary, three sizes), an icon in a box of fixed size, and a text that
// looks like a link. The look follows pressed, enabled and the Paper.
#pragma once

#include <functional>
#include <string>

#include "paper/Theme/glyph.h"
#include "ui/node.h"
#include "ui/text.h"

namespace tavilune::paper {

struct PaperButtonStyle {
  enum class Kind { plain, primary };
  enum class Size { regular, large, small };
  struct Metrics {
    double height;
    double padding;  // left and right
    double fontSize;
    ui::FontWeight weight;
  };

  Kind kind = Kind::plain;
  Size size = Size::regular;
  bool stretch = false;

  static Metrics metrics(Size size);
  friend bool operator==(const PaperButtonStyle&, const PaperButtonStyle&) = default;
};

struct PaperIconButtonStyle {
  bool filled = false;
  double width = 24;
  double height = 24;
  friend bool operator==(const PaperIconButtonStyle&, const PaperIconButtonStyle&) = default;
};

// How each style draws its button for a state; the face reads the Paper and
// the system colours from the environment.
struct PaperButtonFace {
  std::string label;
  PaperButtonStyle style;
  ui::ControlState state;
  ui::Node body(const ui::Environment& env) const;
  bool operator==(const PaperButtonFace& o) const;
};
struct PaperIconButtonFace {
  GlyphView label;
  PaperIconButtonStyle style;
  ui::ControlState state;
  ui::Node body(const ui::Environment& env) const;
  bool operator==(const PaperIconButtonFace& o) const;
};
struct PaperLinkFace {
  std::string label;
  ui::ControlState state;
  ui::Node body(const ui::Environment& env) const;
  bool operator==(const PaperLinkFace& o) const;
};

// The buttons: each takes clicks where its look says (the capsule, the whole
// box, the label's rectangle) and rings the same outline when focused.
ui::Node PaperButton(std::string label, PaperButtonStyle style, std::function<void()> action);
ui::Node PaperIconButton(GlyphView label, PaperIconButtonStyle style, std::function<void()> action);
ui::Node PaperLink(std::string label, std::function<void()> action);

}  // namespace tavilune::paper
