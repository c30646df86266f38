// What a consumption or a finished paste did, as the application reads it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/engine/flow_entry.h"

namespace tavilune::core {

namespace flow_outcome {
struct Pasted {
  FlowEntry entry;
  std::optional<std::string> modified_text;  // never set by the core
  bool completes = false;                    // no copy of the Flow waits after it
  bool operator==(const Pasted&) const = default;
};
struct NothingToPaste {
  bool operator==(const NothingToPaste&) const = default;
};
struct AlreadyComplete {
  bool operator==(const AlreadyComplete&) const = default;
};
}  // namespace flow_outcome

using FlowOutcomeKind =
    std::variant<flow_outcome::Pasted, flow_outcome::NothingToPaste, flow_outcome::AlreadyComplete>;

}  // namespace tavilune::core
