// The engine's settings as the application gives them and reads them back.
// The core holds no default of its own: every value comes from the application.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/settings.h"

namespace tavilune::core {

struct SettingsData {
  std::uint64_t max_items = 0;
  std::uint64_t max_memory_bytes = 0;
  FullBehaviorKind full_behavior = FullBehaviorKind::Refuse;
  bool remove_after_paste = false;
  SeparatorKind separator = SeparatorKind::Space;
  std::string custom_separator;
  bool clear_on_quit = false;
  bool sequential_separator_on = false;
  SeparatorKind sequential_separator_kind = SeparatorKind::Space;
  std::string sequential_custom_separator;

  bool operator==(const SettingsData&) const = default;
};

}  // namespace tavilune::core
