// Reading a text as blocks of "Label: value" lines, one block per record, as
// contact cards and order forms give them.
#include "core/records/labelled.h"

#include <set>
#include <utility>

#include "core/item/unicode_text.h"
#include "core/records/cell_text.h"
#include "core/records/field_names.h"

namespace tavilune::core::records {
namespace {

using Pair = std::pair<std::string, std::string>;
using Block = std::vector<Pair>;

// Splits at the first colon, so "Opens: 10:30" gives "Opens" and "10:30". Nothing when the line
// has no colon or the part before it is no name.
std::optional<Pair> labelled_line(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view label = line.substr(0, colon);
  if (label.find('\t') != std::string_view::npos || !is_name(label)) return std::nullopt;
  const std::size_t after = colon + 1;
  if (after < line.size() && line[after] != ' ' && line[after] != '\t') return std::nullopt;
  return Pair{std::string(trim_white_space(label)),
              std::string(trim_white_space(line.substr(after)))};
}

std::optional<std::vector<Block>> blocks_of(std::string_view text) {
  // Starts with one empty block, so `back()` is valid from the first line on.
  std::vector<Block> blocks(1);
  const bool all_labelled = for_each_line(text, [&](std::string_view line) {
    // A blank line opens a new block only after a filled one, so leading blank lines and runs of
    // several make no empty blocks in between.
    if (is_blank(line)) {
      if (!blocks.back().empty()) blocks.emplace_back();
      return true;
    }
    std::optional<Pair> pair = labelled_line(line);
    if (pair) blocks.back().push_back(std::move(*pair));
    // A single line that is neither blank nor labelled makes the whole text read as nothing.
    return pair.has_value();
  });
  if (!all_labelled) return std::nullopt;
  // Blank lines at the end leave an open empty block; a text of blank lines alone ends with no
  // blocks, which the caller refuses.
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

}  // namespace

std::optional<Table> labelled(std::string_view text) {
  if (text.size() > kMaxTableBytes) return std::nullopt;
  // Has to live until the reading is over, as the normalized view may point into it; the table
  // returned owns its strings.
  std::string storage;
  return labelled_normalized(normalized_view(text, storage));
}

std::optional<Table> labelled_normalized(std::string_view normalized_text) {
  if (normalized_text.size() > kMaxTableBytes) return std::nullopt;
  std::optional<std::vector<Block>> blocks = blocks_of(normalized_text);
  if (!blocks || blocks->empty()) return std::nullopt;

  Table table;
  std::vector<std::string> lowered;
  std::set<std::string> seen;
  // The first block sets the names for all. They are compared in lower case, so "Email" and
  // "email" in one block refuse the text, but they are kept as written.
  for (const Pair& pair : blocks->front()) {
    table.names.push_back(pair.first);
    lowered.push_back(lower_case(pair.first, IllFormedBytes::Keep));
    if (!seen.insert(lowered.back()).second) return std::nullopt;
  }
  if (table.names.size() < 2) return std::nullopt;

  bool some_value = false;
  for (Block& block : *blocks) {
    // Checked before the loop below, which relies on it to keep `lowered[k]` in range.
    if (block.size() != table.names.size()) return std::nullopt;
    Row row;
    for (std::size_t k = 0; k < block.size(); ++k) {
      // Labels are matched by position: after "Name, Email" a block "name, email" fits, but
      // "Email, Name" refuses the text.
      if (lower_case(block[k].first, IllFormedBytes::Keep) != lowered[k]) return std::nullopt;
      some_value = some_value || !block[k].second.empty();
      row.push_back(std::move(block[k].second));
    }
    table.rows.push_back(std::move(row));
  }
  // Labels with no value anywhere, such as an empty form, are no table.
  if (!some_value) return std::nullopt;
  return table;
}

}  // namespace tavilune::core::records
