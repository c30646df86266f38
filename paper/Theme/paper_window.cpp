/*
 * Picks a window's background from the appearance name alone, without needing a theme.
 */
#include "paper/Theme/paper_window.h"

namespace tavilune::paper {

ui::RGBA PaperWindow::ground(const std::string& bestMatch) {
  return bestMatch == "DarkAqua" ? ui::RGBA(30, 30, 30, 1) : ui::RGBA::white(1);
}

platform::SystemColor PaperWindow::background(const platform::Appearance& appearance) {
  namespace name = platform::appearanceName;
  // "AccessibilityHighContrastDarkAqua" matches DarkAqua and gives the dark ground; no match gives
  // white.
  const auto match = appearance.bestMatch({name::aqua, name::darkAqua});
  const ui::RGBA c = ground(match ? std::string(*match) : std::string());
  return {c.red, c.green, c.blue, c.alpha};
}

}  // namespace tavilune::paper
