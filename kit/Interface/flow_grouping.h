// Folding runs of waiting copies from one place into decks, and wording
// the copies beyond the pile's places.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "kit/Interface/pile_item.h"
#include "kit/Interface/pile_metrics.h"

namespace tavilune::kit::FlowGrouping {

// The pile's rows for the copies waiting behind the next copy `after`;
// `opened` holds the ids of the decks the person opened.
std::vector<PileRow> rows(const std::optional<PileItem>& after, std::span<const PileItem> waiting,
                          const std::set<std::string, std::less<>>& opened,
                          const PileMetrics& metrics);

// "2 more from A · 3 from B · 2 more": the places the copies come from,
// the `top` largest named, the copies continuing `continuing` first.
std::string madeOf(std::span<const PileItem> copies, const std::optional<PileDeck>& continuing,
                   int64_t top);
// The same for copies held elsewhere, without copying them.
std::string madeOf(std::span<const PileItem* const> copies,
                   const std::optional<PileDeck>& continuing, int64_t top);

}  // namespace tavilune::kit::FlowGrouping
