// Base64's wide loops for processors with AVX2: 24 bytes to 32 characters a
// step and back, so a large snapshot is coded about as fast as its memory is
// written. Each does whole steps only and leaves the rest to the table code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavilune::core::base64::avx2 {

// Whether this processor runs the loops below; they must not be called otherwise.
bool available();

// Encodes whole steps of 24 bytes while 28 can be read at `in` (of `size`),
// writing 32 characters a step at `out`; answers the bytes encoded.
std::size_t encode_steps(const std::uint8_t* in, std::size_t size, char* out);

// Decodes whole steps of 32 alphabet characters from `in` (of `size`), writing
// 24 bytes a step at `out`, which must have room for 8 more after the last;
// stops before a step holding any other character, "=" included. Answers the
// characters decoded.
std::size_t decode_steps(const unsigned char* in, std::size_t size, std::uint8_t* out);

}  // namespace tavilune::core::base64::avx2
