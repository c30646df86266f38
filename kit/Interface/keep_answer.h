// What the engine's answer to keeping a copy as items or as records means:
// for a kept copy, its journal entry and the words the bar says; for a
// refusal, the reason the journal keeps and the words that explain it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/engine/records_views.h"
#include "core/engine/several_views.h"
#include "kit/Diagnostics/journal.h"

namespace tavilune::kit::KeepAnswer {

struct Kept {
  std::string_view event;
  std::vector<Journal::Field> fields;
  // Records are shown by the board instead.
  std::optional<std::string> words;
};
struct Refused {
  std::string_view event;
  std::string_view title;
  std::string_view reason;
  std::string words;
};
using Meaning = std::variant<Kept, Refused>;

Meaning ofItems(const core::ItemsKeepKind& answer);
Meaning ofRecords(const core::RecordsKeepKind& answer);

}  // namespace tavilune::kit::KeepAnswer
