// UTF-8 and UTF-16 decoding over ICU's code-point macros; lenient UTF-8 reads
// code points the way every other text reader does.
#include "core/item/text_decoding.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "core/item/unicode_text.h"

namespace tavilune::core {

namespace {

std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Whether none of the 64 bytes at `p` has its top bit set: four vector
// loads where the processor has them, so a large copy is checked about as
// fast as it is copied.
bool all_ascii64(const std::uint8_t* p) {
#if defined(__SSE2__)
  const auto at = [p](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)); };
  return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(at(0), at(16)), _mm_or_si128(at(32), at(48)))) == 0;
#else
  std::uint64_t words[8];
  std::memcpy(words, p, sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  return (any & 0x8080808080808080ULL) == 0;
#endif
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  const std::uint8_t* s = utf8_units(bytes);
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::int64_t i = 0;
  while (i < length) {
    // Most copied text is ASCII: pass it 64 bytes at a time, then eight.
    if (length - i >= 64 && all_ascii64(s + i)) {
      i += 64;
      continue;
    }
    if (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::optional<std::string_view> strict_utf8(std::span<const std::uint8_t> bytes) {
  const std::string_view text = as_text(bytes);
  if (!is_valid_utf8(text)) return std::nullopt;
  return text;
}

std::string lossy_utf8(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for (std::size_t at = 0; at < bytes.size();) append_utf8(out, next_code_point(bytes, at));
  return out;
}

std::string lossy_utf8(std::span<const std::uint8_t> bytes) {
  return lossy_utf8(as_text(bytes));
}

std::optional<std::string> strict_utf16(std::span<const std::uint8_t> bytes, bool big_endian) {
  const std::size_t units = bytes.size() / 2;
  std::string out;
  out.reserve(units);
  auto unit_at = [&](std::size_t k) -> UChar {
    const std::uint8_t a = bytes[2 * k];
    const std::uint8_t b = bytes[2 * k + 1];
    return static_cast<UChar>(big_endian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t k = 0; k < units; ++k) {
    const UChar lead = unit_at(k);
    if (!U16_IS_SURROGATE(lead)) {
      append_utf8(out, static_cast<char32_t>(lead));
      continue;
    }
    if (!U16_IS_SURROGATE_LEAD(lead) || k + 1 >= units) return std::nullopt;
    const UChar trail = unit_at(k + 1);
    if (!U16_IS_TRAIL(trail)) return std::nullopt;
    append_utf8(out, static_cast<char32_t>(U16_GET_SUPPLEMENTARY(lead, trail)));
    ++k;
  }
  return out;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  // Back over continuation bytes to the start of the character cut.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string_view without_trailing_nuls(std::string_view text) {
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text;
}

}  // namespace tavilune::core
