// How many fields a selection round may pin, and the pause between two steps
// of a destination run.
#pragma once

#include <cstdint>
#include <optional>

#include "core/destinations/step_outcome.h"

namespace tavilune::core {

// A form is filled at most this many fields at a time.
inline constexpr std::uint64_t kDestinationMaxFields = 20;

// Never less than this between two steps, whatever the paste delay.
inline constexpr std::uint64_t kMinStepSpacingMs = 120;

// min(requested, waiting, 20), or min(waiting, 20) when nothing is requested.
std::uint64_t field_limit(std::optional<std::uint64_t> requested, std::uint64_t waiting);

// The field count to offer once the waiting list changed: 0 when nothing
// waits, at least 1 otherwise.
std::uint64_t clamp_field_limit(std::uint64_t current, std::uint64_t waiting);

// The larger of the paste delay and the minimum spacing.
std::uint64_t step_spacing_ms(std::uint64_t paste_delay_ms);

std::uint32_t destination_max_fields();

// As field_limit, a negative request counting as 0.
std::uint32_t destination_round_limit(std::optional<std::int64_t> requested, std::uint64_t waiting);

// As clamp_field_limit, any current value below 1 counting as 1.
std::uint32_t destination_round_limit_clamped(std::int64_t current, std::uint64_t waiting);

// The pause after a step, in the unit of `configured`: only a paste that left
// and has a step after it is followed by a pause.
std::uint64_t destination_spacing(StepOutcome outcome, bool has_next_step,
                                  std::uint64_t configured);

std::uint64_t destination_step_spacing_ms(std::uint64_t paste_delay_ms);

}  // namespace tavilune::core
