// Table-driven Base64: encoding looks up 12 bits at a time, decoding ORs four
// per-position tables so a whole group is checked with one test. Where the
// processor has AVX2 its wide loops take every whole step first.
#include "core/flow/base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/flow/base64_avx2.h"

namespace tavilune::core::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two characters for every 12-bit value.
constexpr std::array<char, 8192> make_pair_table() {
  std::array<char, 8192> table{};
  for (std::size_t v = 0; v < 4096; ++v) {
    table[2 * v] = kAlphabet[v >> 6];
    table[2 * v + 1] = kAlphabet[v & 63];
  }
  return table;
}
constexpr auto kPairs = make_pair_table();

// A character's 6 bits already placed where they land in the group's 24-bit
// value (first byte lowest); anything outside the alphabet sets bit 24 or above.
constexpr std::uint32_t kInvalid = 0xFF000000u;
using DecodeTable = std::array<std::uint32_t, 256>;

constexpr DecodeTable make_decode_table(int position) {
  DecodeTable table{};
  for (auto& entry : table) entry = kInvalid;
  for (std::uint32_t v = 0; v < 64; ++v) {
    const auto c = static_cast<unsigned char>(kAlphabet[v]);
    const std::uint32_t value = v << (18 - 6 * position);  // big-endian 24-bit group
    // Reorder the group's three bytes so the first output byte is the lowest.
    table[c] = ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
  }
  return table;
}
constexpr DecodeTable kDecode0 = make_decode_table(0);
constexpr DecodeTable kDecode1 = make_decode_table(1);
constexpr DecodeTable kDecode2 = make_decode_table(2);
constexpr DecodeTable kDecode3 = make_decode_table(3);

inline std::uint32_t decode_group(const unsigned char* in) {
  return kDecode0[in[0]] | kDecode1[in[1]] | kDecode2[in[2]] | kDecode3[in[3]];
}

inline void put_three(std::uint32_t group, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(group);
  out[1] = static_cast<std::uint8_t>(group >> 8);
  out[2] = static_cast<std::uint8_t>(group >> 16);
}

inline std::uint64_t load_big_endian(const std::uint8_t* in) {
  std::uint64_t word;
  std::memcpy(&word, in, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

inline void put_pair(std::uint32_t twelve_bits, char* out) {
  std::memcpy(out, &kPairs[2 * twelve_bits], 2);
}

bool wide_loops() {
  static const bool available = avx2::available();
  return available;
}

}  // namespace

void encode_into(std::span<const std::uint8_t> bytes, char* out) {
  const std::uint8_t* in = bytes.data();
  std::size_t left = bytes.size();
  if (wide_loops()) {
    const std::size_t wide = avx2::encode_steps(in, left, out);
    in += wide;
    left -= wide;
    out += wide / 3 * 4;
  }
  // Six bytes (four 12-bit halves of two groups) per step, read as one word.
  for (; left >= 8; left -= 6, in += 6, out += 8) {
    const std::uint64_t word = load_big_endian(in);
    put_pair(static_cast<std::uint32_t>(word >> 52), out);
    put_pair(static_cast<std::uint32_t>(word >> 40) & 0xFFF, out + 2);
    put_pair(static_cast<std::uint32_t>(word >> 28) & 0xFFF, out + 4);
    put_pair(static_cast<std::uint32_t>(word >> 16) & 0xFFF, out + 6);
  }
  for (; left >= 3; left -= 3, in += 3, out += 4) {
    const std::uint32_t group = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
    put_pair(group >> 12, out);
    put_pair(group & 0xFFF, out + 2);
  }
  if (left == 0) return;
  const std::uint32_t first = in[0];
  const std::uint32_t second = left == 2 ? in[1] : 0;
  out[0] = kAlphabet[first >> 2];
  out[1] = kAlphabet[((first & 3) << 4) | (second >> 4)];
  out[2] = left == 2 ? kAlphabet[(second & 15) << 2] : '=';
  out[3] = '=';
}

std::string encode(std::span<const std::uint8_t> bytes) {
  std::string text(encoded_size(bytes.size()), '\0');
  encode_into(bytes, text.data());
  return text;
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::vector<std::uint8_t>{};
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* last = in + text.size() - 4;
  const std::size_t pad = last[3] != '=' ? 0 : last[2] != '=' ? 1 : 2;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3 - pad);
  // Decoded a block at a time into a small buffer and appended: the result is
  // written once, never zero-filled first. Errors are tested once per block.
  // The wide loop writes 8 bytes past its last step.
  constexpr std::size_t kBlockGroups = 1024;
  std::uint8_t block[3 * kBlockGroups + 8];
  const bool wide = wide_loops();
  while (in < last) {
    const std::size_t groups = std::min<std::size_t>(kBlockGroups, (last - in) / 4);
    std::uint32_t seen = 0;
    std::uint8_t* out = block;
    std::size_t g = 0;
    if (wide) {
      // It stops before any step with a character outside the alphabet,
      // which the groups after it then refuse.
      const std::size_t characters = avx2::decode_steps(in, 4 * groups, out);
      g = characters / 4;
      in += characters;
      out += g * 3;
    }
    for (; g + 4 <= groups; g += 4, in += 16, out += 12) {
      const std::uint32_t a = decode_group(in), b = decode_group(in + 4);
      const std::uint32_t c = decode_group(in + 8), d = decode_group(in + 12);
      seen |= a | b | c | d;
      put_three(a, out);
      put_three(b, out + 3);
      put_three(c, out + 6);
      put_three(d, out + 9);
    }
    for (; g < groups; ++g, in += 4, out += 3) {
      const std::uint32_t group = decode_group(in);
      seen |= group;
      put_three(group, out);
    }
    if (seen & kInvalid) return std::nullopt;
    bytes.insert(bytes.end(), block, out);
  }
  // The last group: "=" only at its end, one or two of them.
  const std::uint32_t group = kDecode0[last[0]] | kDecode1[last[1]] |
                              (pad < 2 ? kDecode2[last[2]] : 0) | (pad < 1 ? kDecode3[last[3]] : 0);
  if (group & kInvalid) return std::nullopt;
  for (std::size_t i = 0; i < 3 - pad; ++i)
    bytes.push_back(static_cast<std::uint8_t>(group >> (8 * i)));
  return bytes;
}

}  // namespace tavilune::core::base64
