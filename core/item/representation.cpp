// Makers and comparison of representations.
// Only make() and plain_text() copy bytes; everything else shares them.
#include "core/item/representation.h"

#include <algorithm>

namespace tavilune::core {

// Builds representations over shared immutable buffers and compares them by content. The makers
// leave the appended piece empty; once it is filled, size, whole_text and equality treat the
// buffer and that piece as one run of bytes. Equality asks the cheap questions first (type, buffer
// identity, total length) and reads bytes last.
Representation Representation::make(std::string type_identifier,
                                    std::span<const std::uint8_t> bytes) {
  return Representation{std::move(type_identifier), make_shared_bytes(bytes), {}};
}

Representation Representation::adopt(std::string type_identifier,
                                     std::vector<std::uint8_t>&& bytes) {
  return Representation{std::move(type_identifier), adopt_shared_bytes(std::move(bytes)), {}};
}

Representation Representation::plain_text(std::string_view text) {
  return Representation{std::string(kUtf8PlainText), make_shared_bytes(text), {}};
}

std::string Representation::whole_text() const {
  std::string out;
  out.reserve(size());
  out.append(text_view());
  out.append(appended);
  return out;
}

bool same_content(std::span<const std::uint8_t> a, std::string_view a_appended,
                  std::span<const std::uint8_t> b, std::string_view b_appended) {
  if (a.size() + a_appended.size() != b.size() + b_appended.size()) return false;
  const auto at = [](std::span<const std::uint8_t> head, std::string_view tail, std::size_t i) {
    return i < head.size() ? head[i] : static_cast<std::uint8_t>(tail[i - head.size()]);
  };
  // Both contents are cut at the same place, so each piece compares directly with its counterpart.
  if (a.size() == b.size()) {
    return std::equal(a.begin(), a.end(), b.begin()) && a_appended == b_appended;
  }
  // The cuts differ, as in "ab" + "c" against "a" + "bc": index 1 is the head's 'b' on one side
  // and tail[1 - 1], also 'b', on the other.
  for (std::size_t i = 0; i < a.size() + a_appended.size(); ++i) {
    if (at(a, a_appended, i) != at(b, b_appended, i)) return false;
  }
  return true;
}

bool operator==(const Representation& a, const Representation& b) {
  if (a.type_identifier != b.type_identifier) return false;
  // One buffer means equal first pieces, so only the appended text is left to compare.
  if (a.bytes == b.bytes) return a.appended == b.appended;
  return same_content(a.data(), a.appended, b.data(), b.appended);
}

std::uint64_t representations_size(const std::vector<Representation>& representations) {
  std::uint64_t total = 0;
  for (const auto& representation : representations) total += representation.size();
  return total;
}

}  // namespace tavilune::core
