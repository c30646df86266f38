// Makers of shared byte buffers.
// Every buffer is created const and handed out only as a const view.
#include "core/item/shared_bytes.h"

namespace tavilune::core {

SharedBytes empty_shared_bytes() {
  static const SharedBytes empty = std::make_shared<const std::vector<std::uint8_t>>();
  return empty;
}

SharedBytes make_shared_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return empty_shared_bytes();
  return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

SharedBytes make_shared_bytes(std::string_view text) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
  return make_shared_bytes(std::span<const std::uint8_t>(first, text.size()));
}

SharedBytes adopt_shared_bytes(std::vector<std::uint8_t>&& bytes) {
  if (bytes.empty()) return empty_shared_bytes();
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace tavilune::core
