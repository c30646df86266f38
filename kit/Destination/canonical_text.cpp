/*
 * Brings text to NFC with ICU and compares texts by that form. The conversion first checks that
 * the bytes are well-formed, then skips the rewriting when the text is already normal. Whatever
 * cannot be converted comes back byte for byte, so callers get no error to handle.
 */
#include "kit/Destination/canonical_text.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "base/check.h"

namespace tavilune::kit {

namespace {

bool isWellFormedUtf8Text(std::string_view text) {
  const auto length = static_cast<int32_t>(text.size());
  int32_t at = 0;
  while (at < length) {
    UChar32 c;
    // U8_NEXT moves the index past the character it reads and gives a negative value for an
    // ill-formed sequence.
    U8_NEXT(text.data(), at, length, c);
    if (c < 0) return false;
  }
  return true;
}

// ICU owns this shared instance, so it is returned by reference and must not be deleted.
const icu::Normalizer2& nfcNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  TAVILUNE_CHECK(U_SUCCESS(status) && normalizer != nullptr);
  return *normalizer;
}

}  // namespace

std::string canonicalText(std::string_view text) {
  if (!isWellFormedUtf8Text(text)) return std::string(text);
  const icu::Normalizer2& normalizer = nfcNormalizer();
  const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  if (normalizer.isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(text);
  std::string out;
  icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
  // ICU functions do nothing when handed a failed status, so an error from the check above must be
  // cleared first.
  status = U_ZERO_ERROR;
  normalizer.normalizeUTF8(0, piece, sink, nullptr, status);
  if (U_FAILURE(status)) return std::string(text);
  return out;
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // ASCII is its own normal form: two different ASCII texts never meet.
  const auto ascii = [](std::string_view t) {
    for (const char c : t) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
  };
  if (ascii(a) && ascii(b)) return false;
  return canonicalText(a) == canonicalText(b);
}

}  // namespace tavilune::kit
