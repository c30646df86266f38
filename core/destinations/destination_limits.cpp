// How many fields a selection round may pin, and the pause between two steps
// of a destination run.
#include "core/destinations/destination_limits.h"

#include <algorithm>

namespace tavilune::core {

namespace {

// A plain cast would turn -3 into a huge count, and the minimum taken later would then let every
// waiting item through instead of none.
std::uint64_t not_negative(std::int64_t value) {
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

}  // namespace

std::uint64_t field_limit(std::optional<std::uint64_t> requested, std::uint64_t waiting) {
  const std::uint64_t wanted = requested ? std::min(*requested, waiting) : waiting;
  return std::min(wanted, kDestinationMaxFields);
}

// Nothing waiting is tested first, or a current value of 0 would be raised to 1 with no item to
// fill. With 4 waiting, 0 gives 1 and 9 gives 4.
std::uint64_t clamp_field_limit(std::uint64_t current, std::uint64_t waiting) {
  if (waiting == 0) return 0;
  if (current == 0) return 1;
  return std::min({current, waiting, kDestinationMaxFields});
}

std::uint64_t step_spacing_ms(std::uint64_t paste_delay_ms) {
  return std::max(paste_delay_ms, kMinStepSpacingMs);
}

std::uint32_t destination_max_fields() {
  return static_cast<std::uint32_t>(kDestinationMaxFields);
}

std::uint32_t destination_round_limit(std::optional<std::int64_t> requested,
                                      std::uint64_t waiting) {
  std::optional<std::uint64_t> wanted;
  // An absent request stays absent and means all that wait, while a request of 0 or less becomes 0
  // and allows no field.
  if (requested) wanted = not_negative(*requested);
  // The narrowing loses nothing, since the limit is at most 20.
  return static_cast<std::uint32_t>(field_limit(wanted, waiting));
}

std::uint32_t destination_round_limit_clamped(std::int64_t current, std::uint64_t waiting) {
  return static_cast<std::uint32_t>(clamp_field_limit(not_negative(current), waiting));
}

std::uint64_t destination_spacing(StepOutcome outcome, bool has_next_step,
                                  std::uint64_t configured) {
  return destination_outcome_sent(outcome) && has_next_step ? configured : 0;
}

std::uint64_t destination_step_spacing_ms(std::uint64_t paste_delay_ms) {
  return step_spacing_ms(paste_delay_ms);
}

}  // namespace tavilune::core
