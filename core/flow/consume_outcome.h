// What a consumption did: a copy went behind (and whether the Flow is now
// complete), there was nothing to paste, or nothing waited.
#pragma once

#include <variant>

#include "core/item/clipboard_entry.h"

namespace tavilune::core {

namespace consume_outcome {
struct Pasted {
  ClipboardEntry entry;    // the copy as it stood before it was marked
  bool completes = false;  // no copy waits after it
  bool operator==(const Pasted&) const = default;
};
struct NothingToPaste {
  bool operator==(const NothingToPaste&) const = default;
};
struct AlreadyComplete {
  bool operator==(const AlreadyComplete&) const = default;
};
}  // namespace consume_outcome

using ConsumeOutcome = std::variant<consume_outcome::Pasted, consume_outcome::NothingToPaste,
                                    consume_outcome::AlreadyComplete>;

}  // namespace tavilune::core
