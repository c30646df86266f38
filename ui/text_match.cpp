#include "ui/text_match.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <unordered_map>
#include <vector>

namespace tavilune::ui {

namespace {

// One folded code point and the bytes of the text it came from.
struct Folded {
  UChar32 c;
  std::size_t from;
  std::size_t to;
};

// One character decomposed, stripped of its marks and case-folded in full
// (so "ß" reads as "ss"); a mark folds to nothing.
icu::UnicodeString foldOne(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString one(c);
  if (U_SUCCESS(status)) {
    UErrorCode s = U_ZERO_ERROR;
    icu::UnicodeString decomposed = nfd->normalize(one, s);
    if (U_SUCCESS(s)) one = decomposed;
  }
  icu::UnicodeString bare;
  for (int32_t k = 0; k < one.length();) {
    const UChar32 d = one.char32At(k);
    k += U16_LENGTH(d);
    if (u_charType(d) != U_NON_SPACING_MARK) bare.append(d);
  }
  bare.foldCase();
  return bare;
}

std::vector<Folded> fold(const std::string& text) {
  std::vector<Folded> out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;
    const icu::UnicodeString bare = foldOne(c);
    for (int32_t k = 0; k < bare.length();) {
      const UChar32 d = bare.char32At(k);
      k += U16_LENGTH(d);
      out.push_back({d, static_cast<std::size_t>(start), static_cast<std::size_t>(i)});
    }
    if (bare.isEmpty()) out.push_back({-1, static_cast<std::size_t>(start), static_cast<std::size_t>(i)});
  }
  return out;
}

}  // namespace

std::optional<TextRange> firstMatchIgnoringCaseAndMarks(const std::string& text, const std::string& query) {
  std::vector<Folded> q = fold(query);
  std::erase_if(q, [](const Folded& f) { return f.c < 0; });
  if (q.empty()) return std::nullopt;
  const std::vector<Folded> t = fold(text);
  for (std::size_t s = 0; s < t.size(); ++s) {
    if (t[s].c < 0) continue;
    // Walk the text from s, skipping marks, matching the query's code points.
    std::size_t k = s, m = 0;
    while (k < t.size() && m < q.size()) {
      if (t[k].c < 0) {
        ++k;
        continue;
      }
      if (t[k].c != q[m].c) break;
      ++k;
      ++m;
    }
    if (m < q.size()) continue;
    std::size_t end = t[k - 1].to;
    // The marks that follow the last character belong to it.
    while (k < t.size() && t[k].c < 0) end = t[k++].to;
    // A match that ends inside one character's folding takes it whole.
    while (k < t.size() && t[k].from < end) end = t[k++].to;
    return TextRange{t[s].from, end - t[s].from};
  }
  return std::nullopt;
}

}  // namespace tavilune::ui

namespace tavilune::ui {

std::string foldedForMatching(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::unordered_map<UChar32, std::string> seen;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      // ASCII decomposes to itself and has no marks; full folding lowers A–Z.
      out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b));
      ++i;
      continue;
    }
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;
    // A text repeats few characters; each is folded by the tables once.
    auto [at, isNew] = seen.try_emplace(c);
    if (isNew) foldOne(c).toUTF8String(at->second);
    out += at->second;
  }
  return out;
}

}  // namespace tavilune::ui
