// A copy that reads as a table, and the bar's question whether to keep it as
// records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavilune::kit {

struct RecordsProposal {
  std::string id;
  int64_t records = 0;
  int64_t fields = 0;
  std::vector<std::string> names{};
  // The first row names the fields.
  bool labelled = false;
  int64_t lines = 0;
  int64_t blank = 0;

  friend bool operator==(const RecordsProposal&, const RecordsProposal&) = default;
};

struct RecordsOffer {
  // The offer's one case: keep the copy as records.
  RecordsProposal keep;

  friend bool operator==(const RecordsOffer&, const RecordsOffer&) = default;
};

}  // namespace tavilune::kit
