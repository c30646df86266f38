// The words of the offer to keep a table as records.
#include "kit/Interface/records_offer.h"

#include <algorithm>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/proposal_words.h"

namespace tavilune::kit {
namespace {

// "this row", "these 4 lines".
std::string these(int64_t count, std::string_view singular, std::string_view plural) {
  if (count == 1) return "this " + std::string(singular);
  return "these " + std::to_string(count) + " " + std::string(plural);
}

std::string counted(int64_t count, std::string_view singular, std::string_view plural) {
  if (count == 1) return "1 " + std::string(singular);
  return std::to_string(count) + " " + std::string(plural);
}

}  // namespace

RecordsProposal RecordsProposal::make(std::string id, int64_t records, int64_t fields,
                                      std::vector<std::string> names, bool labelled,
                                      std::optional<int64_t> lines, int64_t blank) {
  const int64_t copied = lines.value_or(names.empty() ? records : records + 1);
  return {.id = std::move(id),
          .records = records,
          .fields = fields,
          .names = std::move(names),
          .labelled = labelled,
          .lines = copied,
          .blank = blank};
}

std::string_view RecordsOffer::answer() const { return ProposalWords::yes; }

std::string RecordsOffer::title() const {
  const std::string counts = keep.labelled ? these(keep.lines, "line", "lines")
                                           : these(keep.records, "row", "rows");
  return "Keep " + counts + " as " + counted(keep.records, "record", "records") + "?";
}

std::string RecordsOffer::named(const std::vector<std::string>& names, std::size_t most) {
  const std::size_t taken = std::min(most, names.size());
  std::string text;
  for (std::size_t i = 0; i < taken; ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  if (taken < names.size()) text += ", +" + std::to_string(names.size() - taken);
  return text;
}

std::vector<std::string> RecordsOffer::words() const {
  if (!keep.names.empty()) {
    const std::string lead = keep.labelled ? "Each line gives a name" : "Row 1 gives the names";
    return {lead + ": " + named(keep.names, keep.names.size()) + ".",
            lead + ": " + named(keep.names, 2) + ".",
            keep.labelled ? std::string("Each line gives a name.")
                          : "Row 1 gives the " + std::to_string(keep.names.size()) + " names."};
  }
  const std::string each = "Each record has " + counted(keep.fields, "value", "values") + ".";
  if (keep.blank >= 1) return {each + " A blank cell keeps its place.", each};
  return {each};
}

NotifContent RecordsOffer::content() const {
  return NotifContent::keepOffer(ItemKind::table, keep.id, title(), words());
}

}  // namespace tavilune::kit
