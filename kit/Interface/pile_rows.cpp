/*
 * Keeps copies independent by copying a shared list just before a change.
 */
#include "kit/Interface/pile_rows.h"

#include <algorithm>

namespace tavilune::kit {

PileRows::PileRows(std::vector<PileRow> rows)
    : rows_(rows.empty() ? nullptr : std::make_shared<std::vector<PileRow>>(std::move(rows))) {}

std::vector<PileRow>& PileRows::own() {
  if (!rows_)
    rows_ = std::make_shared<std::vector<PileRow>>();
  else if (rows_.use_count() > 1)
    rows_ = std::make_shared<std::vector<PileRow>>(*rows_);
  return *rows_;
}

bool operator==(const PileRows& a, const PileRows& b) {
  // Copies that share a list compare equal without a look at their rows; otherwise lengths and
  // rows decide.
  return a.rows_ == b.rows_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace tavilune::kit
