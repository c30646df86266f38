// macOS's access for reading the pasteboard of other applications, with
// whether the person made a choice, read from the pasteboard's behaviour.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tavilune::kit {

enum class PasteAccess : uint8_t { unavailable, asks, allowed, denied };

std::string_view rawValue(PasteAccess access);

struct PasteAccessReading {
  PasteAccess access = PasteAccess::unavailable;
  bool decided = false;
  friend bool operator==(const PasteAccessReading&, const PasteAccessReading&) = default;
};

// `behaviour` reads the pasteboard's access behaviour; it is only asked from
// macOS 15.4 on, the first version that has the control.
PasteAccessReading readPasteAccess(int major, int minor, const std::function<int64_t()>& behaviour);

PasteAccessReading pasteAccessFromBehaviour(int64_t behaviour);

}  // namespace tavilune::kit
