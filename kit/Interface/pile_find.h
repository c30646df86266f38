// Which copies of the open pile hold the text typed into its find field:
// each copy's searchable text is folded once and kept, so a keystroke only
// folds the query and searches the kept texts.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/Interface/pile_item.h"

namespace tavilune::kit {

class PileFind {
 public:
  // How much of a copy's text is searched: its first mebibyte, so a copy of
  // hundreds of megabytes costs a keystroke what a long letter does.
  static constexpr std::size_t searchedBytes = std::size_t{1} << 20;

  // The copy's text as far as it is searched: at most `searchedBytes`, never
  // ending inside a character.
  static std::string_view searched(std::string_view text);
  // What a copy is searched by: its searched text, a line feed and the title
  // the pile shows, folded for matching.
  static std::string folded(std::string_view text, std::string_view title);

  // Gives a copy's text the first time the copy is searched.
  using TextOf = std::function<std::string(const std::string& id)>;

  // The candidates whose searchable text holds the query, ignoring case and
  // diacritics, in the order given; none for a query that folds to nothing.
  std::vector<PileItem> matches(std::string_view query, std::span<const PileItem> candidates,
                                const TextOf& textOf);

  // Forgets every copy the test refuses.
  void keepOnly(const std::function<bool(const std::string& id)>& keeps);
  bool knows(const std::string& id) const { return folded_.contains(id); }
  std::size_t size() const { return folded_.size(); }

 private:
  const std::string& foldedOf(const PileItem& item, const TextOf& textOf);

  std::unordered_map<std::string, std::string> folded_;
};

}  // namespace tavilune::kit
