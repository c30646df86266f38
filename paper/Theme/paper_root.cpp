/*
 * Derives both the theme and the default text colour from the scheme already in the environment.
 */
#include "paper/Theme/paper_root.h"

#include "paper/Theme/paper.h"

namespace tavilune::paper {

ui::Node PaperRoot(ui::Node content) {
  return content.environment([](ui::Environment& env) {
    const Paper paper(env.colorScheme);
    env.set<PaperKey>(paper);
    env.foreground = paper.ink();
  });
}

}  // namespace tavilune::paper
