/*
 * Keeps the names in one switch and answers the reverse lookup by searching it, so the two
 * directions agree.
 */
#include "paper/Theme/paper_art.h"

namespace tavilune::paper {

std::string_view resourceName(PaperArt art) {
  switch (art) {
    case PaperArt::severalItems: return "une-copie-plusieurs-elements";
    case PaperArt::pasteAll: return "coller-et-avancer";
    case PaperArt::records: return "enregistrements";
    case PaperArt::destinationMode: return "destination-mode";
    case PaperArt::capture: return "capture";
    case PaperArt::pasteWhatFits: return "ce-qui-convient";
    case PaperArt::order: return "ordre-1-2-3";
    case PaperArt::staysOnThisMac: return "tout-reste-sur-le-mac";
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

std::optional<PaperArt> paperArtNamed(std::string_view name) {
  // A picture missing from allPaperArt would never be found here, even with its case above.
  for (PaperArt art : allPaperArt)
    if (resourceName(art) == name) return art;
  return std::nullopt;
}

}  // namespace tavilune::paper
