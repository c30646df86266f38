// How a paste is written: the change count at which the pasted copy was read
// (given only while the pasteboard may still hold it exactly as read), and
// whether it is given as files only.
#pragma once

#include <cstdint>
#include <optional>

namespace tavilune::app {

struct PasteForm {
  std::optional<std::int64_t> asCopiedAt{};
  bool filesOnly = false;
  bool operator==(const PasteForm&) const = default;
};

}  // namespace tavilune::app
