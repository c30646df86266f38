#include "kit/Interface/arrangement_hash.h"

#include <bit>

namespace tavilune::kit {

void ArrangementHash::mix(uint64_t word) {
  // FNV-1a over the word's bytes: the value is only compared for equality.
  for (int i = 0; i < 8; ++i) {
    state_ ^= (word >> (8 * i)) & 0xff;
    state_ *= 0x100000001b3ull;
  }
}

void ArrangementHash::feed(std::string_view text) {
  mix(text.size());
  for (const char c : text) {
    state_ ^= static_cast<unsigned char>(c);
    state_ *= 0x100000001b3ull;
  }
}

void ArrangementHash::feed(double value) { mix(std::bit_cast<uint64_t>(value == 0 ? 0.0 : value)); }

}  // namespace tavilune::kit
