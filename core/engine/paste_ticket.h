// One paste handed to the application to write and send, reported back by its
// number, and what a paste into the application in front delivers.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/engine/flow_entry.h"
#include "core/engine/representation_data.h"

namespace tavilune::core {

struct PasteTicket {
  std::uint64_t tx = 0;
  FlowEntry entry;  // for a record field, the record's whole copy
  std::vector<RepresentationData> payload;
  // Set only for a file handed out ahead of the text that is next.
  std::optional<std::uint64_t> text_left_waiting;
  bool consumes = true;  // false for a repeat

  bool operator==(const PasteTicket&) const = default;
};

namespace paste_choice_kind {
struct Deliver {
  PasteTicket ticket;
  bool operator==(const Deliver&) const = default;
};
struct Nothing {
  bool operator==(const Nothing&) const = default;
};
struct WouldMakeAFile {
  bool operator==(const WouldMakeAFile&) const = default;
};
}  // namespace paste_choice_kind

using PasteChoiceKind = std::variant<paste_choice_kind::Deliver, paste_choice_kind::Nothing,
                                     paste_choice_kind::WouldMakeAFile>;

}  // namespace tavilune::core
