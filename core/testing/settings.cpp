// The roomy settings record of the core's tests.
#include "core/testing/settings.h"

namespace tavilune::core::testing {

Settings roomy_settings() {
  // The memory limit is 4 GiB. The 1 must be 64 bits wide before the shift, because shifting a
  // 32-bit int by 32 is undefined. The sequential separator's kind is set although its switch is
  // off.
  return Settings{.max_items = 1000,
                  .max_memory_bytes = std::uint64_t{1} << 32,
                  .full_behavior = FullBehaviorKind::Refuse,
                  .remove_after_paste = false,
                  .separator = SeparatorKind::Newline,
                  .custom_separator = "",
                  .clear_on_quit = true,
                  .sequential_separator_on = false,
                  .sequential_separator_kind = SeparatorKind::Comma,
                  .sequential_custom_separator = ""};
}

}  // namespace tavilune::core::testing
