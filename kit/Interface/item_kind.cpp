/*
 * Decides which kind a copied item is shown as, and supplies each kind's raw word, display name,
 * truncation mode and title. KindDetector::kind settles the engine's definite kinds first and
 * sends everything else through kindOfText, which applies cheap checks before it asks the platform
 * detector. Text work starts from a trimmed view into the caller's string, so nothing is copied
 * until a title is returned.
 */
#include "kit/Interface/item_kind.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace tavilune::kit {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Trims white space and line breaks (Unicode) from both ends.
std::string_view trimmed(std::string_view text) {
  // Decodes the one character at `start` and reports its byte length. U8_NEXT gives a negative
  // value for malformed UTF-8, which counts as no space and so ends the trimming.
  auto isSpaceAt = [&text](size_t start, size_t& length) {
    UChar32 c;
    int32_t i = static_cast<int32_t>(start);
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    length = static_cast<size_t>(i) - start;
    return c >= 0 && u_isUWhiteSpace(c);
  };
  size_t begin = 0, len = 0;
  while (begin < text.size() && isSpaceAt(begin, len)) begin += len;
  size_t end = text.size();
  // Steps back one whole character at a time: continuation bytes (10xxxxxx) are skipped to reach
  // the lead byte. The space U+3000 is E3 80 80, so two steps back find E3 before decoding. For
  // all-space text `begin` already equals `end` and the result is empty.
  while (end > begin) {
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    if (!isSpaceAt(start, len)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

bool hasWhitespace(std::string_view text) {
  int32_t i = 0;
  while (i < static_cast<int32_t>(text.size())) {
    UChar32 c;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    if (c >= 0 && u_isUWhiteSpace(c)) return true;
  }
  return false;
}

ItemKind kindOfText(std::string_view preview, const platform::DataDetector* detector) {
  const std::string_view t = trimmed(preview);
  // The limit counts bytes after trimming, so surrounding blanks do not use it up.
  if (t.empty() || t.size() > KindDetector::kLongestDetected) return ItemKind::text;
  // A preview ending in an ellipsis is taken as cut short, and part of a link must not pass for a
  // link. The size test keeps the subtraction from wrapping on shorter text.
  if (t.size() >= kEllipsis.size() && t.substr(t.size() - kEllipsis.size()) == kEllipsis) return ItemKind::text;
  // Comes before the detector test, so addresses are found without a detector too.
  if (KindDetector::isEmail(t)) return ItemKind::email;
  if (!detector) return ItemKind::text;
  const auto match = detector->firstMatch(t);
  if (!match) return ItemKind::text;
  // The match is compared in UTF-16 units, while `t` is UTF-8: "é" is two bytes but one unit, so
  // t.size() would wrongly reject a full match.
  const auto whole = static_cast<size_t>(icu::UnicodeString::fromUTF8(icu::StringPiece(t.data(), static_cast<int32_t>(t.size()))).length());
  // Only a match of the whole text counts. A phone number of 14 units followed by " after lunch"
  // makes 26, so it stays text.
  if (match->location != 0 || match->length != whole) return ItemKind::text;
  switch (match->kind) {
    case platform::DataDetectorMatch::Kind::address:
      return ItemKind::address;
    case platform::DataDetectorMatch::Kind::phoneNumber:
      return ItemKind::phone;
    case platform::DataDetectorMatch::Kind::link:
      if (match->url) {
        // Catches mail links that isEmail turns down, such as "mailto:ada@localhost", whose domain
        // has no dot.
        const auto colon = match->url->find(':');
        if (colon != std::string::npos && match->url->substr(0, colon) == "mailto") return ItemKind::email;
      }
      return ItemKind::link;
  }
  return ItemKind::text;
}

}  // namespace

std::string_view rawValue(ItemKind kind) {
  switch (kind) {
    case ItemKind::text: return "text";
    case ItemKind::email: return "email";
    case ItemKind::link: return "link";
    case ItemKind::file: return "file";
    case ItemKind::image: return "image";
    case ItemKind::phone: return "phone";
    case ItemKind::address: return "address";
    case ItemKind::table: return "table";
    case ItemKind::blank: return "blank";
  }
  return "text";
}

// Searches with rawValue itself, so the two directions cannot drift apart. Every kind must be in
// kAllItemKinds and have its own word to be found.
std::optional<ItemKind> itemKindFromRaw(std::string_view raw) {
  for (ItemKind k : kAllItemKinds)
    if (rawValue(k) == raw) return k;
  return std::nullopt;
}

std::string_view name(ItemKind kind) {
  switch (kind) {
    case ItemKind::text: return "Text";
    case ItemKind::email: return "Email";
    case ItemKind::link: return "Link";
    case ItemKind::file: return "File";
    case ItemKind::image: return "Image";
    case ItemKind::phone: return "Phone number";
    case ItemKind::address: return "Address";
    case ItemKind::table: return "Record";
    case ItemKind::blank: return "Empty";
  }
  return "Text";
}

MiddleTruncation::Mode cut(ItemKind kind) {
  switch (kind) {
    case ItemKind::email:
    case ItemKind::link:
    case ItemKind::file:
    case ItemKind::image:
      return MiddleTruncation::Mode::middle;
    default:
      return MiddleTruncation::Mode::end;
  }
}

ItemKind KindDetector::kind(std::string_view core, std::string_view preview,
                            const platform::DataDetector* detector) {
  if (core == "file") return ItemKind::file;
  if (core == "image") return ItemKind::image;
  // A url stays a link or an e-mail address whatever its preview looks like; the detector is not
  // asked.
  if (core == "url") return isEmail(preview) ? ItemKind::email : ItemKind::link;
  if (core == "blank") return ItemKind::blank;
  return kindOfText(preview, detector);
}

bool KindDetector::isEmail(std::string_view text) {
  // Strips the scheme, in any letter case, before the checks below, since its colon would
  // otherwise fail the last one.
  std::string_view t = trimmed(text);
  if (t.size() >= 7) {
    std::string head(t.substr(0, 7));
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == "mailto:") t = t.substr(7);
  }
  const size_t at = t.find('@');
  if (at == std::string_view::npos || t.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view local = t.substr(0, at), domain = t.substr(at + 1);
  if (local.empty()) return false;
  // The dot search comes first and fails on an empty domain, so front() and back() always have a
  // character to read.
  if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.') return false;
  if (hasWhitespace(t) || t.find('/') != std::string_view::npos || t.find(':') != std::string_view::npos) return false;
  return true;
}

std::string KindDetector::title(std::string_view preview, ItemKind kind) {
  const std::string_view t = trimmed(preview);
  // The size test guards front() and back(), because `t` may still be empty here. A bracketed
  // single word such as "(screenshot)" is treated as a placeholder and gives way to the kind's
  // name; "(two words)" is kept.
  const bool bracketed = t.size() >= 2 && t.front() == '(' && t.back() == ')' &&
                         t.substr(1, t.size() - 2).find(' ') == std::string_view::npos;
  if (t.empty() || bracketed) return std::string(name(kind));
  return std::string(t);
}

}  // namespace tavilune::kit
