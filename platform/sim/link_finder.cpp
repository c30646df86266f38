#include "platform/sim/link_finder.h"

#include <array>

#include "core/item/link_detection.h"
#include "core/item/unicode_text.h"

namespace tavilune::platform::sim {
namespace {

constexpr char32_t none = 0;

bool isAsciiLetterOrDigit(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isLetterOrDigit(char32_t c) {
  return c < 0x80 ? isAsciiLetterOrDigit(c) : core::is_letter_or_digit(c);
}
// A letter or digit with what belongs to it: its marks (a virama, a vowel
// sign, an accent) and the joiners between its letters.
bool isNonAsciiLetterOrItsMark(char32_t c) { return core::is_letter_or_digit(c) || core::is_mark_or_joiner(c); }
inline bool isLetterOrItsMark(char32_t c) { return c < 0x80 ? isAsciiLetterOrDigit(c) : isNonAsciiLetterOrItsMark(c); }
inline bool isWordChar(char32_t c) { return c == '_' || isLetterOrItsMark(c); }
// What a host is written with: its labels' characters and the dots between them.
inline bool isHostChar(char32_t c) { return c == '-' || c == '.' || isLetterOrItsMark(c); }
bool isLocalPartChar(char32_t c) {
  return c == '.' || c == '_' || c == '%' || c == '+' || c == '-' || isLetterOrDigit(c);
}
// A character a word may run on through, so a link cannot start right after it.
inline bool joinsTheWordBefore(char32_t c) { return c == '.' || c == '-' || c == '@' || isWordChar(c); }
// What a link's path and query may hold: no white space, no control, none of
// the characters that stand around a link; beyond ASCII letters and digits
// with their marks and joiners, symbols (an emoji) and whatever continues a character.
bool isLinkChar(char32_t c) {
  if (c < 0x80) return c > 0x20 && c != 0x7F && c != '<' && c != '>' && c != '"' && c != '`';
  return isLetterOrItsMark(c) || core::is_other_symbol(c) || core::continues_a_character(c);
}
// What an authority is written with when it is read up to where it stops
// being one: its host, a port, brackets round an IP literal and a zone.
bool isAuthorityChar(char32_t c) { return c == ':' || c == '[' || c == ']' || c == '%' || isHostChar(c); }

struct Reader {
  std::string_view text;

  char32_t at(std::size_t i) const {
    if (i >= text.size()) return none;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) return byte;
    return core::next_code_point(text, i);
  }
  std::size_t after(std::size_t i) const {
    if (static_cast<unsigned char>(text[i]) < 0x80) return i + 1;
    core::next_code_point(text, i);
    return i;
  }
  char32_t before(std::size_t i) const {
    if (i == 0) return none;
    const auto byte = static_cast<unsigned char>(text[i - 1]);
    if (byte < 0x80) return byte;
    return core::code_point_before(text, i);
  }
  // A template, so that the character test is inlined into the scan.
  template <class Holds>
  std::size_t runOf(std::size_t i, Holds holds) const {
    while (i < text.size() && holds(at(i))) i = after(i);
    return i;
  }
};

// `prefix` in lower case; asked at every word, so it copies nothing.
bool startsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Whether an ASCII byte is punctuation that ends a sentence or marks the
// text round a link (emphasis), never the link's last character.
bool isTrailingPunctuation(char c) {
  switch (c) {
    case '.': case ',': case ';': case ':': case '!': case '?': case '\'': case '"': case '*': return true;
    default: return false;
  }
}

// The end of a link: it stops at the first closing bracket it did not open
// (the one round it, or a markdown link's), and the sentence's punctuation
// after it is left out.
std::size_t withoutTrailingPunctuation(std::string_view text, std::size_t begin, std::size_t end) {
  std::array<std::size_t, 3> open{};  // ( [ {
  for (std::size_t i = begin; i < end; ++i) {
    std::size_t kind = 0;
    bool closes = false;
    switch (text[i]) {
      case '(': kind = 0; break;
      case '[': kind = 1; break;
      case '{': kind = 2; break;
      case ')': kind = 0; closes = true; break;
      case ']': kind = 1; closes = true; break;
      case '}': kind = 2; closes = true; break;
      default: continue;
    }
    if (!closes) {
      ++open[kind];
    } else if (open[kind] == 0) {
      end = i;
      break;
    } else {
      --open[kind];
    }
  }
  while (end > begin && isTrailingPunctuation(text[end - 1])) --end;
  return end;
}

// A host that ends at `end`: its dots at the end belong to the sentence.
std::size_t withoutTrailingDots(std::string_view text, std::size_t begin, std::size_t end) {
  while (end > begin && text[end - 1] == '.') --end;
  return end;
}

bool allAsciiDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A host as core checks it, whose top-level domain is a known one; a dotted
// IPv4 address, the one valid host ending in digits, needs none.
bool knownHost(std::string_view host, const TopLevelDomains& domains, bool alone) {
  // The top-level domain first: it turns most words away at once.
  const std::size_t dot = host.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view last = host.substr(dot + 1);
  if (!allAsciiDigits(last) && !domains.contains(last)) return false;
  return alone ? core::valid_site_host(host) : core::valid_host(host);
}

class Finder {
 public:
  Finder(std::string_view text, const TopLevelDomains& domains) : r_{text}, domains_(domains) {}

  std::optional<FoundLink> first() {
    const std::optional<FoundLink> email = firstEmail();
    // Nothing that starts after the first e-mail address can come before it.
    const std::size_t last = email ? email->begin : r_.text.size();
    char32_t previous = none;
    for (std::size_t i = 0; i < r_.text.size() && i <= last;) {
      const char32_t c = r_.at(i);
      if (isWordChar(c) && !joinsTheWordBefore(previous)) {
        if (auto link = withScheme(i)) return earlier(std::move(*link), email);
        std::size_t resume = i;
        if (auto link = bareHost(i, resume)) return earlier(std::move(*link), email);
        if (resume > i) {
          i = resume;
          previous = r_.before(i);
          continue;
        }
      }
      previous = c;
      i = r_.after(i);
    }
    return email;
  }

 private:
  // The earlier of two links; at the same place the longer.
  static FoundLink earlier(FoundLink link, const std::optional<FoundLink>& email) {
    if (!email || link.begin < email->begin ||
        (link.begin == email->begin && link.end >= email->end)) {
      return link;
    }
    return *email;
  }

  // "http://", "https://" or "ftp://" and an authority core takes, or
  // "mailto:" and an e-mail address.
  std::optional<FoundLink> withScheme(std::size_t begin) const {
    const std::string_view text = r_.text;
    // Asked at every word: most start with no scheme's letter.
    switch (text[begin] | 0x20) {
      case 'f': case 'h': case 'm': break;
      default: return std::nullopt;
    }
    if (startsWithIgnoringCase(text, begin, "mailto:")) {
      const auto address = emailAt(begin + 7);
      if (!address) return std::nullopt;
      std::size_t end = address->end;
      // Its header fields: "?subject=…".
      if (r_.at(end) == '?') end = withoutTrailingPunctuation(text, begin, r_.runOf(end, isLinkChar));
      return linkFrom(begin, end, "");
    }
    static constexpr std::array<std::string_view, 3> webSchemes = {"http://", "https://", "ftp://"};
    std::size_t start = 0;
    for (std::string_view scheme : webSchemes) {
      if (startsWithIgnoringCase(text, begin, scheme)) start = begin + scheme.size();
    }
    if (start == 0) return std::nullopt;
    // The authority is checked before the rest is read, so a scheme that
    // leads nowhere costs only its authority.
    std::size_t authorityEnd = start;
    while (authorityEnd < text.size()) {
      const char32_t c = r_.at(authorityEnd);
      if (!isLinkChar(c) || c == '/' || c == '?' || c == '#') break;
      authorityEnd = r_.after(authorityEnd);
    }
    const char32_t next = r_.at(authorityEnd);
    const bool goesOn = next == '/' || next == '?' || next == '#';
    const std::size_t hostEnd =
        goesOn ? authorityEnd : withoutTrailingPunctuation(text, begin, authorityEnd);
    if (hostEnd > start && core::valid_authority(text.substr(start, hostEnd - start))) {
      const std::size_t end =
          goesOn ? withoutTrailingPunctuation(text, begin, r_.runOf(authorityEnd, isLinkChar)) : hostEnd;
      return linkFrom(begin, end, "");
    }
    // What follows the authority is the text's ("http://example.com~"): the
    // link is the authority read only as far as an authority's characters go.
    const std::size_t plainEnd = withoutTrailingPunctuation(text, begin, r_.runOf(start, isAuthorityChar));
    if (plainEnd <= start || plainEnd == hostEnd || !core::valid_authority(text.substr(start, plainEnd - start))) {
      return std::nullopt;
    }
    return linkFrom(begin, plainEnd, "");
  }

  // The link [begin, end) with its scheme written before it, its end moved
  // past whatever continues its last character (a mark, a joiner, a modifier).
  FoundLink linkFrom(std::size_t begin, std::size_t end, std::string_view scheme) const {
    while (end < r_.text.size() && core::continues_a_character(r_.at(end))) end = r_.after(end);
    std::string url;
    url.reserve(scheme.size() + end - begin);
    url.append(scheme).append(r_.text.substr(begin, end - begin));
    return FoundLink{begin, end, std::move(url)};
  }

  // A host alone, with a port and a path when it has them. `resume` is where
  // the next link may start when this is none: past the host's characters.
  std::optional<FoundLink> bareHost(std::size_t begin, std::size_t& resume) const {
    const std::string_view text = r_.text;
    const std::size_t runEnd = r_.runOf(begin, isHostChar);
    resume = runEnd;
    const std::size_t hostEnd = withoutTrailingDots(text, begin, runEnd);
    const char32_t next = r_.at(runEnd);
    // The host's word goes on, or it is an e-mail address's local part.
    if (isWordChar(next) || next == '@') return std::nullopt;
    if (!knownHost(text.substr(begin, hostEnd - begin), domains_, true)) return std::nullopt;
    std::size_t end = hostEnd;
    if (hostEnd == runEnd) {
      if (next == ':') {
        const std::size_t digits = text.find_first_not_of("0123456789", end + 1);
        const std::size_t portEnd = digits == std::string_view::npos ? text.size() : digits;
        if (portEnd > end + 1 && portEnd - end - 1 <= 5) end = portEnd;
      }
      const char32_t then = r_.at(end);
      if (then == '/' || then == '?' || then == '#') {
        end = withoutTrailingPunctuation(text, begin, r_.runOf(end, isLinkChar));
      }
    }
    return linkFrom(begin, end, "http://");
  }

  struct Address {
    std::size_t begin, end;
  };

  // local@host starting exactly at `begin`, after "mailto:": its host is any
  // core takes ("localhost" too).
  std::optional<Address> emailAt(std::size_t begin) const {
    const std::size_t at = r_.runOf(begin, isLocalPartChar);
    if (at == begin || r_.at(at) != '@') return std::nullopt;
    return addressAround(begin, at, true);
  }

  // The address whose local part is [begin, at) and whose host follows the
  // "@": a host core takes with a known top-level domain (any host core takes
  // after a scheme), or a dotted IPv4 address in brackets.
  std::optional<Address> addressAround(std::size_t begin, std::size_t at, bool afterScheme = false) const {
    const std::string_view text = r_.text;
    while (begin < at && text[begin] == '.') ++begin;
    if (begin == at || text[at - 1] == '.') return std::nullopt;
    if (r_.at(at + 1) == '[') {
      const std::size_t close = text.find(']', at + 2);
      if (close == std::string_view::npos) return std::nullopt;
      const std::string_view literal = text.substr(at + 2, close - at - 2);
      if (literal.find_first_not_of("0123456789.") != std::string_view::npos || !core::valid_host(literal)) {
        return std::nullopt;
      }
      return Address{begin, close + 1};
    }
    const std::size_t runEnd = r_.runOf(at + 1, isHostChar);
    const std::size_t hostEnd = withoutTrailingDots(text, at + 1, runEnd);
    const char32_t next = r_.at(runEnd);
    if (isWordChar(next) || next == '@') return std::nullopt;
    const std::string_view host = text.substr(at + 1, hostEnd - at - 1);
    if (afterScheme ? !core::valid_host(host) : !knownHost(host, domains_, false)) return std::nullopt;
    return Address{begin, hostEnd};
  }

  // Addresses never share a local part, so the first "@" that makes one makes
  // the first.
  std::optional<FoundLink> firstEmail() const {
    const std::string_view text = r_.text;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
      std::size_t begin = at;
      while (begin > 0 && isLocalPartChar(r_.before(begin))) begin = startBefore(begin);
      if (const auto address = addressAround(begin, at)) return linkFrom(address->begin, address->end, "mailto:");
    }
    return std::nullopt;
  }

  // The start of the code point that ends at `end`.
  std::size_t startBefore(std::size_t end) const {
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(r_.text[start]) & 0xC0) == 0x80) --start;
    return start;
  }

  Reader r_;
  const TopLevelDomains& domains_;
};

}  // namespace

std::optional<FoundLink> firstLink(std::string_view text, const TopLevelDomains& domains) {
  return Finder(text, domains).first();
}

}  // namespace tavilune::platform::sim
