// A copy that reads as a table, and the bar's question whether to keep it as
// records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavilune::kit {

struct NotifContent;

struct RecordsProposal {
  std::string id;
  int64_t records = 0;
  int64_t fields = 0;
  // The field names the table gives; empty when every row is a record.
  std::vector<std::string> names{};
  // Each line begins with a label that names its own value.
  bool labelled = false;
  // Lines of the copy as it was copied.
  int64_t lines = 0;
  // Blank cells of the table.
  int64_t blank = 0;

  // Without `lines`, the copy's lines are the records, and the row of names
  // when there is one.
  static RecordsProposal make(std::string id, int64_t records, int64_t fields,
                              std::vector<std::string> names, bool labelled,
                              std::optional<int64_t> lines, int64_t blank);

  // The first row gives the names and is no record; labelled copies take
  // their names from each line instead.
  bool firstRowNames() const { return !labelled && !names.empty(); }

  friend bool operator==(const RecordsProposal&, const RecordsProposal&) = default;
};

struct RecordsOffer {
  // The offer's one case: keep the copy as records.
  RecordsProposal keep;

  const RecordsProposal& proposal() const { return keep; }
  std::string_view answer() const;
  std::string_view name() const { return "records.keep"; }
  // "Keep these 11 rows as 11 records?"
  std::string title() const;
  // The reason line in one to three widths, the longest first.
  std::vector<std::string> words() const;
  // The whole bar content of the offer, answered by the Yes key.
  NotifContent content() const;
  // At most `most` names, then ", +" and how many were left out.
  static std::string named(const std::vector<std::string>& names, std::size_t most);

  friend bool operator==(const RecordsOffer&, const RecordsOffer&) = default;
};

}  // namespace tavilune::kit
