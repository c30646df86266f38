// A copy that reads as several items, and the bar's question whether to keep
// it as those items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/several_views.h"

namespace tavilune::kit {

struct NotifContent;

struct ItemsProposal {
  // How the copy splits: the lines of a text or the cells of one row.
  enum class Kind : uint8_t { lines, cells };

  std::string id;
  Kind kind = Kind::lines;
  int64_t items = 0;
  // How many of the items are empty.
  int64_t blank = 0;

  static std::optional<Kind> kindFromRawValue(std::string_view raw);
  static std::string_view rawValue(Kind kind);
  // The kind of the engine's split.
  static Kind kindOf(core::SeveralKind kind) {
    return kind == core::SeveralKind::Cells ? Kind::cells : Kind::lines;
  }

  friend bool operator==(const ItemsProposal&, const ItemsProposal&) = default;
};

struct ItemsOffer {
  // The offer's one case: keep the copy as its items.
  ItemsProposal keep;

  const ItemsProposal& proposal() const { return keep; }
  // The label of the offer's answer.
  std::string_view answer() const;
  std::string_view name() const { return "items.keep"; }
  // "Keep these 5 lines as 5 items?"
  std::string title() const;
  // The reason line in one or two lengths, the longest first.
  std::vector<std::string> words() const;
  // The whole bar content of the offer, answered by the Yes key.
  NotifContent content() const;

  friend bool operator==(const ItemsOffer&, const ItemsOffer&) = default;
};

}  // namespace tavilune::kit
