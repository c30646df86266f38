/*
 * Searches copies by folded text, kept by copy id. The query is folded and made into one searcher,
 * which runs over each candidate's kept text; a copy not yet known has its text fetched and folded
 * first. A kept text is not refreshed, so an id must keep its text and title until keepOnly drops
 * it.
 */
#include "kit/Interface/pile_find.h"

#include <algorithm>
#include <functional>

#include "core/item/text_decoding.h"
#include "ui/text_match.h"

namespace tavilune::kit {

std::string_view PileFind::searched(std::string_view text) {
  return core::utf8_prefix(text, searchedBytes);
}

std::string PileFind::folded(std::string_view text, std::string_view title) {
  std::string searchable(searched(text));
  // The line feed keeps a query without one from matching across the text's end and the title's
  // start.
  searchable += '\n';
  searchable += title;
  return ui::foldedForMatching(searchable);
}

const std::string& PileFind::foldedOf(const PileItem& item, const TextOf& textOf) {
  auto found = folded_.find(item.id);
  if (found != folded_.end()) return found->second;
  // The reference stays good while other copies are added, as an unordered_map doesn't move its
  // elements.
  return folded_.emplace(item.id, folded(textOf(item.id), item.title)).first->second;
}

std::vector<PileItem> PileFind::matches(std::string_view query,
                                        std::span<const PileItem> candidates,
                                        const TextOf& textOf) {
  std::vector<PileItem> out;
  const std::string wanted = ui::foldedForMatching(query);
  // Returns before any copy's text is fetched.
  if (wanted.empty()) return out;
  // One searcher for every copy; it skips ahead where a plain find would
  // compare again at each byte of a long text.
  const std::boyer_moore_horspool_searcher searcher(wanted.begin(), wanted.end());
  for (const PileItem& item : candidates) {
    const std::string& text = foldedOf(item, textOf);
    if (std::search(text.begin(), text.end(), searcher) != text.end()) out.push_back(item);
  }
  return out;
}

void PileFind::keepOnly(const std::function<bool(const std::string& id)>& keeps) {
  std::erase_if(folded_, [&](const auto& entry) { return !keeps(entry.first); });
}

}  // namespace tavilune::kit
