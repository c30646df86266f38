// One row per answer of the engine, for items and for records.
#include "kit/Interface/keep_answer.h"

#include "base/overloaded.h"
#include "kit/Interface/items_offer.h"
#include "kit/Interface/proposal_words.h"
#include "kit/Interface/record_words.h"

namespace tavilune::kit::KeepAnswer {

namespace {

// `reason` is stored as a view, so callers must pass text that outlives the result, as the
// literals below do. `words` is owned, because some explanations are put together at run time.
Refused itemsRefused(std::string_view reason, std::string words) {
  return {.event = "items.refused",
          .title = ProposalWords::notKept,
          .reason = reason,
          .words = std::move(words)};
}

// Differs from itemsRefused only in its event and title, which keeps refused records apart from
// refused items in the journal.
Refused recordsRefused(std::string_view reason, std::string words) {
  return {.event = "records.refused",
          .title = RecordWords::notKept,
          .reason = reason,
          .words = std::move(words)};
}

}  // namespace

Meaning ofItems(const core::ItemsKeepKind& answer) {
  namespace k = core::items_keep;
  // The visit needs a handler for each alternative, so an answer added to the engine without one
  // here does not compile. Each handler names Meaning as its return type because all must agree,
  // though some build Kept and others Refused.
  return std::visit(
      base::overloaded{
          [](const k::Kept& kept) -> Meaning {
            // The engine's kind is translated first, so the journal field and the spoken words use
            // the same one.
            const ItemsProposal::Kind kind = ItemsProposal::kindOf(kept.kind);
            return Kept{.event = "items.kept",
                        .fields = {{"kind", ItemsProposal::rawValue(kind)},
                                   {"items", kept.items},
                                   {"blank", kept.blank}},
                        .words = ProposalWords::kept(kind, kept.items, kept.blank)};
          },
          [](const k::NoRoom& noRoom) -> Meaning {
            // The only items refusal whose words depend on numbers: how many items there were and
            // how much room.
            return itemsRefused("noRoom", ProposalWords::noRoom(noRoom.items, noRoom.room));
          },
          [](const k::NotSeveral&) -> Meaning {
            // The fixed phrase is copied into a string because Refused owns its words.
            return itemsRefused("notSeveral", std::string(ProposalWords::gone));
          },
          [](const k::Locked&) -> Meaning {
            return itemsRefused("locked", std::string(ProposalWords::locked));
          },
          [](const k::TooLarge&) -> Meaning {
            return itemsRefused("tooLarge", std::string(ProposalWords::tooLarge));
          }},
      answer);
}

Meaning ofRecords(const core::RecordsKeepKind& answer) {
  namespace k = core::records_keep;
  return std::visit(
      base::overloaded{
          [](const k::Kept& kept) -> Meaning {
            // Without words the caller has nothing to say for kept records; the counts still go to
            // the journal as fields.
            return Kept{.event = "records.kept",
                        .fields = {{"rows", kept.records},
                                   {"fields", kept.fields},
                                   {"named", kept.named}},
                        .words = std::nullopt};
          },
          [](const k::NoRoom& noRoom) -> Meaning {
            return recordsRefused("noRoom", RecordWords::noRoom(noRoom.records, noRoom.room));
          },
          [](const k::NotATable&) -> Meaning {
            // Takes the place of notSeveral among the items refusals; the other three reasons are
            // spelled the same in both functions.
            return recordsRefused("notATable", std::string(RecordWords::gone));
          },
          [](const k::Locked&) -> Meaning {
            return recordsRefused("locked", std::string(RecordWords::locked));
          },
          [](const k::TooLarge&) -> Meaning {
            return recordsRefused("tooLarge", std::string(RecordWords::tooLarge));
          }},
      answer);
}

}  // namespace tavilune::kit::KeepAnswer
