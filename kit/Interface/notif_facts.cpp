// What the bar's offers answer with and journal.
#include "kit/Interface/notif_facts.h"

#include "base/overloaded.h"

namespace tavilune::kit {

// Tells what an offer's button says, what is journalled, what it is called and which copy it
// concerns, all read from the variant in `value`. The three visits list every alternative of Case,
// so adding one fails to compile until each has an answer for it. Records and items offers supply
// their own button titles and names; the other alternatives use fixed words here.
std::string_view NotifOffer::answer() const {
  return std::visit(base::overloaded{[](const Cleared&) { return std::string_view("Bring Back"); },
                                     [](const NewFlow&) { return std::string_view("Bring Back"); },
                                     [](const RecordsOffer& o) { return o.answer(); },
                                     [](const ItemsOffer& o) { return o.answer(); },
                                     [](const KeepFlowOn&) { return std::string_view("Keep On"); }},
                    value);
}

// Cleared and NewFlow have no word because they propose nothing to keep. Each lambda spells out
// its return type since std::visit needs the same one from all.
std::optional<std::string> NotifOffer::proposalKind() const {
  return std::visit(
      base::overloaded{[](const Cleared&) -> std::optional<std::string> { return std::nullopt; },
                       [](const NewFlow&) -> std::optional<std::string> { return std::nullopt; },
                       [](const RecordsOffer&) -> std::optional<std::string> { return "records"; },
                       [](const ItemsOffer& o) -> std::optional<std::string> {
                         // The word depends on the kind of items proposed, so one offer type can
                         // journal different words.
                         return std::string(ItemsProposal::rawValue(o.keep.kind));
                       },
                       [](const KeepFlowOn&) -> std::optional<std::string> { return "keepFlowOn"; }},
      value);
}

std::string_view NotifOffer::name() const {
  return std::visit(base::overloaded{[](const Cleared&) -> std::string_view { return "cleared"; },
                                     [](const NewFlow&) -> std::string_view { return "newFlow"; },
                                     [](const RecordsOffer& o) { return o.name(); },
                                     [](const ItemsOffer& o) { return o.name(); },
                                     [](const KeepFlowOn&) -> std::string_view { return "keepFlowOn"; }},
                    value);
}

// Unlike the visits, this falls through to none for any other alternative, a new one included.
// NewFlow also gives none, although it holds an item.
std::optional<std::string> NotifOffer::copyID() const {
  if (const auto* records = std::get_if<RecordsOffer>(&value)) return records->keep.id;
  if (const auto* items = std::get_if<ItemsOffer>(&value)) return items->keep.id;
  return std::nullopt;
}

}  // namespace tavilune::kit
