/*
 * Groups neighbouring copies that share a place, and puts such a group into words. rows walks the
 * waiting copies once and turns long enough runs into decks, closed or opened; madeOf counts
 * copies by place and writes a short summary. Both rely on runPlace to say where a copy belongs,
 * so a change there moves the rows and the words together.
 */
#include "kit/Interface/flow_grouping.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "kit/Interface/record_words.h"

namespace tavilune::kit::FlowGrouping {
namespace {

// The place when the copy can join a run: not a record, with a place.
const std::string* runPlace(const PileItem& item) {
  // A null place ends a run and is never counted under a name. The site is preferred to the
  // application, so two sites seen in one application make two runs.
  if (item.record) return nullptr;
  if (item.site) return &*item.site;
  if (item.app) return &*item.app;
  return nullptr;
}

}  // namespace

std::vector<PileRow> rows(const std::optional<PileItem>& after, std::span<const PileItem> waiting,
                          const std::set<std::string, std::less<>>& opened,
                          const PileMetrics& metrics) {
  std::vector<PileRow> result;
  result.reserve(waiting.size());
  // The copy before the waiting ones counts towards the limit, though it gets no row here.
  const auto total = static_cast<int64_t>(waiting.size()) + (after ? 1 : 0);
  if (total <= metrics.places.noDeckUpTo) {
    for (const auto& item : waiting) result.emplace_back(item);
    return result;
  }
  std::size_t i = 0;
  // Copies that carry on the run of the copy before them stay loose rows, however many there are;
  // decks can start only after them.
  if (const auto* continued = after ? runPlace(*after) : nullptr) {
    while (i < waiting.size()) {
      const auto* place = runPlace(waiting[i]);
      if (!place || *place != *continued) break;
      result.emplace_back(waiting[i++]);
    }
  }
  while (i < waiting.size()) {
    const auto* place = runPlace(waiting[i]);
    std::size_t end = i + 1;
    if (place) {
      while (end < waiting.size()) {
        const auto* next = runPlace(waiting[end]);
        if (!next || *next != *place) break;
        ++end;
      }
    }
    const auto length = static_cast<int64_t>(end - i);
    // With runFrom at 3, places P P P Q give one deck and one loose row, while P P Q give three
    // loose rows.
    if (place && length >= metrics.places.runFrom) {
      PileDeck deck{{waiting.begin() + static_cast<std::ptrdiff_t>(i),
                     waiting.begin() + static_cast<std::ptrdiff_t>(end)},
                    *place};
      if (opened.contains(deck.id())) {
        // An opened deck has no row of its own: each of its copies becomes a row that also carries
        // the deck.
        for (std::size_t k = i; k < end; ++k) result.emplace_back(waiting[k], deck);
      } else {
        result.emplace_back(std::move(deck));
      }
    } else {
      for (std::size_t k = i; k < end; ++k) result.emplace_back(waiting[k]);
    }
    i = end;
  }
  return result;
}

std::string madeOf(std::span<const PileItem> copies, const std::optional<PileDeck>& continuing,
                   int64_t top) {
  std::vector<const PileItem*> held;
  held.reserve(copies.size());
  for (const auto& copy : copies) held.push_back(&copy);
  return madeOf(held, continuing, top);
}

std::string madeOf(std::span<const PileItem* const> copies,
                   const std::optional<PileDeck>& continuing, int64_t top) {
  if (auto records = RecordWords::far(copies, 3)) return std::move(*records);

  // Places in order of first appearance with their counts.
  std::vector<std::pair<const std::string*, int64_t>> counts;
  // The keys are views into the copies' own strings, which outlive this call; the value is the
  // place's position in counts.
  std::unordered_map<std::string_view, std::size_t> index;
  for (const PileItem* copy : copies) {
    const auto* place = runPlace(*copy);
    if (!place) continue;
    const auto [found, added] = index.try_emplace(*place, counts.size());
    if (added) {
      counts.emplace_back(place, 1);
    } else {
      ++counts[found->second].second;
    }
  }

  std::vector<std::string> parts;
  int64_t named = 0;
  if (continuing && !copies.empty()) {
    const auto* firstPlace = runPlace(*copies.front());
    auto counted = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) {
      return *entry.first == continuing->place;
    });
    // The continued place is named first only when the very first copy belongs to it. With P
    // continued, top 2 and copies P P Q P, this gives "2 more from P", leaves P at 1 and top at 1.
    if (counted != counts.end() && firstPlace && *firstPlace == continuing->place) {
      int64_t leading = 0;
      for (const PileItem* copy : copies) {
        const auto* place = runPlace(*copy);
        if (!place || *place != continuing->place) break;
        ++leading;
      }
      parts.push_back(std::to_string(leading) + " more from " + continuing->place);
      counted->second -= leading;
      named += leading;
      --top;
    }
  }
  // Stable, so places with equal counts keep their order of first appearance. In the example P and
  // Q tie at 1, and P is named again as "1 from P".
  std::stable_sort(counts.begin(), counts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [place, count] : counts) {
    // Counts fall from here on, so the first one below 1 ends the list; a continued place whose
    // copies were all leading stands at zero.
    if (top <= 0 || count < 1) break;
    parts.push_back(std::to_string(count) + " from " + *place);
    named += count;
    --top;
  }
  // What is left are copies without a place and those of places beyond top: 4 - 3 gives "1 more"
  // in the example. With nothing named, the total stands alone, as in "3 copies".
  const int64_t rest = static_cast<int64_t>(copies.size()) - named;
  if (rest >= 1) {
    if (parts.empty()) {
      parts.push_back(rest == 1 ? std::string("1 copy") : std::to_string(rest) + " copies");
    } else {
      parts.push_back(std::to_string(rest) + " more");
    }
  }
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += " \u00b7 ";
    text += part;
  }
  return text;
}

}  // namespace tavilune::kit::FlowGrouping
