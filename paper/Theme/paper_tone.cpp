/*
 * Turns a tone into a colour only when asked, so a stored tone follows a change of theme or system
 * colours.
 */
#include "paper/Theme/paper_tone.h"

namespace tavilune::paper {

RGBA PaperTone::color(const Paper& paper, const SystemColors& system) const {
  switch (kind) {
    case Kind::Custom: return custom;
    case Kind::Label: return paper.ink();
    case Kind::Secondary: return paper.softInk();
    case Kind::Tertiary: return paper.faintInk();
    case Kind::Link: return system.link;
    case Kind::OnAccent: return RGBA::white(1);
  }
  return paper.ink();
}

}  // namespace tavilune::paper
