// What the Flow answers to a copy or a change of state: the copy joined, or
// why it was refused. The Consumed, Completed and Cleared cases are never made here.
#pragma once

#include <cstdint>
#include <variant>

namespace tavilune::core {

namespace flow_event {
struct Captured {
  std::uint64_t index = 0;  // the copy's position, the last one
  std::uint64_t total = 0;  // copies in the list after it joined
  bool operator==(const Captured&) const = default;
};
struct Consumed {
  std::uint64_t remaining = 0;
  std::uint64_t total = 0;
  bool operator==(const Consumed&) const = default;
};
struct Completed {
  bool operator==(const Completed&) const = default;
};
struct Cleared {
  bool operator==(const Cleared&) const = default;
};
struct LimitTooManyItems {
  bool operator==(const LimitTooManyItems&) const = default;
};
struct LimitTooMuchMemory {
  std::uint64_t needed = 0;
  std::uint64_t available = 0;
  bool operator==(const LimitTooMuchMemory&) const = default;
};
struct Disabled {
  bool operator==(const Disabled&) const = default;
};
struct Sensitive {
  bool operator==(const Sensitive&) const = default;
};
struct Locked {
  bool operator==(const Locked&) const = default;
};
}  // namespace flow_event

using FlowEventKind =
    std::variant<flow_event::Captured, flow_event::Consumed, flow_event::Completed,
                 flow_event::Cleared, flow_event::LimitTooManyItems, flow_event::LimitTooMuchMemory,
                 flow_event::Disabled, flow_event::Sensitive, flow_event::Locked>;

}  // namespace tavilune::core
