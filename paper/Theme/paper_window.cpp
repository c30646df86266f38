#include "paper/Theme/paper_window.h"

namespace tavilune::paper {

ui::RGBA PaperWindow::ground(const std::string& bestMatch) {
  return bestMatch == "DarkAqua" ? ui::RGBA(30, 30, 30, 1) : ui::RGBA::white(1);
}

}  // namespace tavilune::paper
