// Makers and comparison of representations.
// Only make() and plain_text() copy bytes; everything else shares them.
#include "core/item/representation.h"

namespace tavilune::core {

Representation Representation::make(std::string type_identifier,
                                    std::span<const std::uint8_t> bytes) {
  return Representation{std::move(type_identifier), make_shared_bytes(bytes)};
}

Representation Representation::adopt(std::string type_identifier,
                                     std::vector<std::uint8_t>&& bytes) {
  return Representation{std::move(type_identifier), adopt_shared_bytes(std::move(bytes))};
}

Representation Representation::plain_text(std::string_view text) {
  return Representation{std::string(kUtf8PlainText), make_shared_bytes(text)};
}

bool operator==(const Representation& a, const Representation& b) {
  if (a.type_identifier != b.type_identifier) return false;
  return a.bytes == b.bytes || *a.bytes == *b.bytes;
}

std::uint64_t representations_size(const std::vector<Representation>& representations) {
  std::uint64_t total = 0;
  for (const auto& representation : representations) total += representation.size();
  return total;
}

}  // namespace tavilune::core
