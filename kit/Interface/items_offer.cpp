// The raw values of the items kinds, which the offer's texts also use.
#include "kit/Interface/items_offer.h"

#include "kit/Interface/notif_content.h"
#include "kit/Interface/proposal_words.h"

namespace tavilune::kit {

// Accepts exactly the words rawValue gives; anything else, the empty string included, yields no
// kind.
std::optional<ItemsProposal::Kind> ItemsProposal::kindFromRawValue(std::string_view raw) {
  if (raw == "lines") return Kind::lines;
  if (raw == "cells") return Kind::cells;
  return std::nullopt;
}

std::string_view ItemsProposal::rawValue(Kind kind) {
  return kind == Kind::cells ? "cells" : "lines";
}

std::string_view ItemsOffer::answer() const { return ProposalWords::yes; }

std::string ItemsOffer::title() const {
  // The count appears twice in the question, so it is formatted once.
  const std::string items = std::to_string(keep.items);
  return "Keep these " + items + " " + std::string(ItemsProposal::rawValue(keep.kind)) + " as " +
         items + " items?";
}

std::vector<std::string> ItemsOffer::words() const {
  // With no empty items there is nothing to explain, so one stock line is returned.
  if (keep.blank <= 0) return {std::string(ProposalWords::otherwise)};
  const std::string base = keep.blank == 1
                               ? std::string("1 is empty: it keeps its place")
                               : std::to_string(keep.blank) + " are empty: they keep their places";
  // Both lengths share one base. For two empty items the shorter is "2 are empty: they keep their
  // places."
  return {base + ", so nothing shifts.", base + "."};
}

NotifContent ItemsOffer::content() const {
  // Cells are shown with the table kind and lines with the text kind.
  return NotifContent::keepOffer(keep.kind == ItemsProposal::Kind::cells ? ItemKind::table : ItemKind::text, keep.id, title(), words());
}

}  // namespace tavilune::kit
