// A still drawing of System Settings opened at Privacy & Security: the
// sidebar, and one pane with its title, its description and two
// applications' switches, Tavilune's on or off and, when aimed, ringed.
// Always 422 × 164 points; one element to a screen reader.
#pragma once

#include <string>

#include "ui/node.h"

namespace tavilune::paper {

struct SystemSettingsPicture {
  static constexpr double width = 422;
  static constexpr double height = 164;

  std::string pane;
  std::string summary;
  bool aimed = false;
  bool taviluneIsOn = false;

  std::string spoken() const;
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const SystemSettingsPicture&, const SystemSettingsPicture&) = default;
};

// The terminal application's icon of the picture's list, the same in both schemes.
struct TerminalGlyph {
  ui::Node body(const ui::Environment& env) const;
  bool operator==(const TerminalGlyph&) const { return true; }
};

}  // namespace tavilune::paper
