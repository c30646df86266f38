/*
 * Turns a paste stage into its name and back through one shared table.
 */
#include "kit/Paste/paste_transaction.h"

#include <array>

namespace tavilune::kit::PasteTransaction {

namespace {
// Must keep the order of Stage::Value, whose numbers index this table in both directions.
constexpr std::array<std::string_view, 5> kNames = {"target", "write", "busy", "overwritten", "post"};
}

std::string_view Stage::rawValue() const { return kNames[value]; }

std::optional<Stage> Stage::fromRaw(std::string_view raw) {
  // The match is exact; an unknown name gives no stage.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == raw) return Stage(static_cast<Value>(i));
  }
  return std::nullopt;
}

}  // namespace tavilune::kit::PasteTransaction
