// Compiled for AVX2 function by function (the build targets any x86-64), and
// chosen at run time. Encoding spreads each 3 bytes over 4 lanes and maps the
// 6-bit values to letters with one table lookup; decoding checks 32 characters
// against two nibble tables at once, then packs 4 sextets into 3 bytes.
#include "core/flow/base64_avx2.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tavilune::core::base64::avx2 {

#if defined(__x86_64__)

namespace {

#define TAVILUNE_AVX2 __attribute__((target("avx2")))

// The step's 24 bytes as 8 groups of three, each group widened to 32 bits
// holding its four sextets one to a byte.
TAVILUNE_AVX2 inline __m256i sextets_of(const std::uint8_t* in) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12));
  const __m256i bytes = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  // Per group b0 b1 b2: the 16-bit words b0:b1 and b1:b2, big end first.
  const __m256i spread = _mm256_shuffle_epi8(
      bytes, _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                              1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
  // The first and third sextets shifted down, the second and fourth up.
  const __m256i first_third = _mm256_mulhi_epu16(_mm256_and_si256(spread, _mm256_set1_epi32(0x0fc0fc00)),
                                                 _mm256_set1_epi32(0x04000040));
  const __m256i second_fourth = _mm256_mullo_epi16(
      _mm256_and_si256(spread, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
  return _mm256_or_si256(first_third, second_fourth);
}

// Each sextet's letter: its range (A–Z, a–z, digits, "+", "/") picks the
// offset to add.
TAVILUNE_AVX2 inline __m256i letters_of(__m256i sextets) {
  const __m256i offsets = _mm256_setr_epi8(
      'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
      '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,  //
      'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
      '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
  // 0 for a–z, 1–12 for digits, "+" and "/", 13 for A–Z.
  __m256i range = _mm256_subs_epu8(sextets, _mm256_set1_epi8(51));
  const __m256i capital = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), sextets);
  range = _mm256_or_si256(range, _mm256_and_si256(capital, _mm256_set1_epi8(13)));
  return _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), sextets);
}

// The sextets of 32 characters, or false when one is outside the alphabet:
// a character is refused when its low- and high-nibble classes share a bit.
TAVILUNE_AVX2 inline bool sextets_from(const unsigned char* in, __m256i& sextets) {
  const __m256i low_classes = _mm256_setr_epi8(
      0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A,  //
      0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
  const __m256i high_classes = _mm256_setr_epi8(
      0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,  //
      0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
  // By high nibble ("/" moved to a slot of its own): what takes a letter to its sextet.
  const __m256i shifts = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                          0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i nibble = _mm256_set1_epi8(0x0f);
  const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  const __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), nibble);
  const __m256i low = _mm256_and_si256(text, nibble);
  if (!_mm256_testz_si256(_mm256_shuffle_epi8(low_classes, low),
                          _mm256_shuffle_epi8(high_classes, high))) {
    return false;
  }
  const __m256i slash = _mm256_cmpeq_epi8(text, _mm256_set1_epi8('/'));
  sextets = _mm256_add_epi8(text, _mm256_shuffle_epi8(shifts, _mm256_add_epi8(slash, high)));
  return true;
}

// 32 sextets to 24 bytes, in the low 24 of the 32 written.
TAVILUNE_AVX2 inline void store_bytes(__m256i sextets, std::uint8_t* out) {
  const __m256i pairs = _mm256_maddubs_epi16(sextets, _mm256_set1_epi32(0x01400140));
  const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
  const __m256i packed = _mm256_shuffle_epi8(
      groups, _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,  //
                               2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
  const __m256i joined = _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), joined);
}

}  // namespace

bool available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

TAVILUNE_AVX2 std::size_t encode_steps(const std::uint8_t* in, std::size_t size, char* out) {
  std::size_t done = 0;
  for (; size - done >= 28; done += 24, out += 32) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), letters_of(sextets_of(in + done)));
  }
  return done;
}

TAVILUNE_AVX2 std::size_t decode_steps(const unsigned char* in, std::size_t size, std::uint8_t* out) {
  std::size_t done = 0;
  for (; size - done >= 32; done += 32, out += 24) {
    __m256i sextets;
    if (!sextets_from(in + done, sextets)) break;
    store_bytes(sextets, out);
  }
  return done;
}

#undef TAVILUNE_AVX2

#else

bool available() { return false; }
std::size_t encode_steps(const std::uint8_t*, std::size_t, char*) { return 0; }
std::size_t decode_steps(const unsigned char*, std::size_t, std::uint8_t*) { return 0; }

#endif

}  // namespace tavilune::core::base64::avx2
