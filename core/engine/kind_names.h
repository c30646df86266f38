// The names under which the application shows a copy's kind.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/item/clipboard_entry.h"
#include "core/item/copy_kind.h"

namespace tavilune::core {

// The name of a kind; the three sensitive kinds share one name.
std::string_view kind_name(CopyKind kind);
// The same for a kind number 0 to 8 as the engine exports it.
std::string_view kind_name(std::uint8_t kind);
// "blank" for a copy that is one empty plain text and carries no record;
// otherwise the name of its primary kind.
std::string_view kind_of(const ClipboardEntry& entry);

}  // namespace tavilune::core
