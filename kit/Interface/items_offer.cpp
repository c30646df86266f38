// The raw values of the items kinds, which the offer's texts also use.
#include "kit/Interface/items_offer.h"

namespace tavilune::kit {

std::optional<ItemsProposal::Kind> ItemsProposal::kindFromRawValue(std::string_view raw) {
  if (raw == "lines") return Kind::lines;
  if (raw == "cells") return Kind::cells;
  return std::nullopt;
}

std::string_view ItemsProposal::rawValue(Kind kind) {
  return kind == Kind::cells ? "cells" : "lines";
}

}  // namespace tavilune::kit
