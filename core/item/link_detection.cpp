// Link recognition for copied text. The file-name extensions keep a copied
// file name such as notes.md from counting as a web address.
#include "core/item/link_detection.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/item/unicode_text.h"

namespace tavilune::core {

namespace {

bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool all_ascii_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_ascii_digit);
}

bool starts_with_ascii_case_insensitive(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         equals_ascii_case_insensitive(text.substr(0, prefix.size()), prefix);
}

bool is_dotted_ipv4(std::string_view text) {
  int parts = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.size() > 3 || !all_ascii_digits(part)) return false;
    if (part.size() > 1 && part[0] == '0') return false;
    if (std::stoi(std::string(part)) > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4;
}

// Letters, digits and "-", starting with a letter or digit and not ending in
// "-"; a mark or joiner stays with the letter before it (a virama, a vowel
// sign), as a person reads the word.
bool valid_label(std::string_view label) {
  if (label.empty() || label.size() > 63) return false;
  bool ok = true;
  bool first = true;
  for_each_code_point(label, [&](char32_t c, std::size_t, std::size_t) {
    ok = is_letter_or_digit(c) || (!first && (c == U'-' || is_mark_or_joiner(c)));
    first = false;
    return ok;
  });
  return ok && label.back() != '-';
}

bool wholly_alphabetic(std::string_view text) {
  bool ok = true;
  for_each_code_point(text, [&](char32_t c, std::size_t, std::size_t) {
    ok = is_alphabetic(c);
    return ok;
  });
  return ok;
}

// The text up to its first "/", "?" or "#"; each looked for over what is
// left before the one found, so a long text is read at the speed of memchr.
std::string_view authority_of(std::string_view text) {
  std::string_view authority = text;
  for (const char end : {'/', '?', '#'}) authority = authority.substr(0, authority.find(end));
  return authority;
}

bool is_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An IPv6 address: eight groups of one to four hex digits, or fewer with one
// "::" standing for the rest, the last two groups possibly a dotted IPv4 address.
bool is_ipv6_address(std::string_view text) {
  int groups = 0;
  bool elided = false;
  std::size_t at = 0;
  if (text.starts_with("::")) {
    elided = true;
    at = 2;
  }
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && is_hex_digit(text[end]) && end - at <= 4) ++end;
    if (end < text.size() && text[end] == '.') return groups <= 6 && is_dotted_ipv4(text.substr(at)) &&
                                                      (elided ? groups <= 5 : groups == 6);
    if (end == at || end - at > 4) return false;
    ++groups;
    if (end == text.size()) break;
    if (text[end] != ':') return false;
    at = end + 1;
    if (at < text.size() && text[at] == ':') {
      if (elided) return false;
      elided = true;
      ++at;
    } else if (at == text.size()) {
      return false;
    }
  }
  return elided ? groups <= 7 : groups == 8;
}

bool is_unreserved_or_sub_delim(char c) {
  return is_ascii_letter(c) || is_ascii_digit(c) ||
         std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
}

// What brackets hold in an authority: an IPv6 address with an optional zone
// ("%" and its name), or "v", hex digits, "." and the future form's text.
bool is_ip_literal(std::string_view text) {
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot < 2 || dot + 1 == text.size()) return false;
    return std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(dot), is_hex_digit) &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(dot) + 1, text.end(),
                       [](char c) { return c == ':' || is_unreserved_or_sub_delim(c); });
  }
  const std::size_t zone = text.find('%');
  if (zone != std::string_view::npos) {
    const std::string_view name = text.substr(zone + 1);
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
          return c == '%' || is_unreserved_or_sub_delim(c);
        })) {
      return false;
    }
  }
  return is_ipv6_address(text.substr(0, zone));
}

// The authority's host part: after the last "@", without a port of ASCII digits.
std::string_view host_of(std::string_view authority) {
  const std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  const std::size_t colon = host.rfind(':');
  if (colon != std::string_view::npos && all_ascii_digits(host.substr(colon + 1))) {
    host = host.substr(0, colon);
  }
  return host;
}

// One "@" only, not first, and a valid host after it.
bool is_address_form(std::string_view text) {
  const std::size_t at = text.rfind('@');
  if (at == std::string_view::npos || at == 0) return false;
  if (text.find('@') != at) return false;
  return valid_host(text.substr(at + 1));
}

constexpr std::array<std::string_view, 9> kWebSchemes{"ws",   "wss",   "ftp",  "ssh", "git",
                                                      "http", "https", "ftps", "sftp"};
constexpr std::array<std::string_view, 16> kOpaqueSchemes{
    "tel",   "sms",   "urn",    "geo",    "sip",     "data",     "news",       "xmpp",
    "about", "skype", "magnet", "callto", "bitcoin", "facetime", "javascript", "facetime-audio"};
constexpr std::array<std::string_view, 52> kFileExtensions{
    "md",   "rs",  "py",  "sh",    "pl",   "rb",   "js",  "ts",   "go",   "kt",   "cs",
    "hs",   "ml",  "ex",  "php",   "sql",  "lua",  "txt", "json", "toml", "yaml", "yml",
    "lock", "log", "csv", "xml",   "html", "htm",  "css", "png",  "jpg",  "jpeg", "gif",
    "pdf",  "zip", "doc", "docx",  "xls",  "xlsx", "ppt", "rtf",  "tar",  "gz",   "mp3",
    "mp4",  "mov", "dmg", "swift", "java", "cpp",  "hpp", "ini"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

bool valid_scheme_text(std::string_view scheme) {
  if (scheme.size() < 2 || !is_ascii_letter(scheme[0])) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '+' || c == '-' || c == '.';
  });
}

// A valid host written alone: a "www." name, a dotted IPv4 address, or a name
// whose last label is no file-name extension.
bool host_names_a_site(std::string_view valid) {
  const std::string host = ascii_lower(valid);
  if (host.starts_with("www.")) return true;
  if (is_dotted_ipv4(host)) return true;
  const std::size_t dot = host.rfind('.');
  const std::string_view last =
      std::string_view(host).substr(dot == std::string::npos ? 0 : dot + 1);
  return !one_of(kFileExtensions, last);
}

bool is_link_without_scheme(std::string_view text) {
  std::string_view s = text;
  if (text.size() > 1 && text.starts_with("//")) s.remove_prefix(2);
  if (is_address_form(s)) return true;
  const std::string_view authority = authority_of(s);
  if (!valid_authority(authority)) return false;
  if (text.starts_with("//")) return true;
  return host_names_a_site(host_of(authority));
}

}  // namespace

bool valid_host(std::string_view host) {
  if (equals_ascii_case_insensitive(host, "localhost")) return true;
  if (is_dotted_ipv4(host)) return true;
  std::size_t labels = 0;
  std::size_t start = 0;
  std::string_view last;
  while (true) {
    const std::size_t dot = host.find('.', start);
    last = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!valid_label(last)) return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (labels < 2) return false;
  if (starts_with_ascii_case_insensitive(last, "xn--")) return true;
  return last.size() >= 2 && wholly_alphabetic(last);
}

bool valid_site_host(std::string_view host) {
  return valid_host(host) && host_names_a_site(host);
}

bool valid_authority(std::string_view authority) {
  const std::size_t at = authority.rfind('@');
  const std::string_view part = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (part.starts_with('[')) {
    const std::size_t close = part.find(']');
    if (close == std::string_view::npos || !is_ip_literal(part.substr(1, close - 1))) return false;
    const std::string_view port = part.substr(close + 1);
    return port.empty() || (port[0] == ':' && std::all_of(port.begin() + 1, port.end(), is_ascii_digit));
  }
  return valid_host(host_of(part));
}

bool valid_email(std::string_view text) {
  return is_address_form(text);
}

bool is_file_url_text(std::string_view trimmed) {
  return trimmed.find(':') == 4 && equals_ascii_case_insensitive(trimmed.substr(0, 4), "file") &&
         trimmed.size() > 5;
}

namespace {

// Whether the text's first word (what stands before its first ":", "/", "?",
// "#", "@", "." or "[") is short enough to begin a link: a scheme, a host's
// label and an e-mail address's local part are each at most 64 bytes long.
bool first_word_may_begin_a_link(std::string_view text) {
  constexpr std::size_t kLongestFirstWord = 64;
  const std::string_view head = text.substr(0, kLongestFirstWord + 1);
  return head.find_first_of(":/?#@.[") != std::string_view::npos || head.size() <= kLongestFirstWord;
}

}  // namespace

bool is_single_link(std::string_view text) {
  if (text.size() > kLongestLinkBytes || !first_word_may_begin_a_link(text) ||
      contains_white_space(text)) {
    return false;
  }
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos && colon + 1 < text.size() &&
      valid_scheme_text(text.substr(0, colon))) {
    const std::string scheme = ascii_lower(text.substr(0, colon));
    const std::string_view rest = text.substr(colon + 1);
    if (one_of(kWebSchemes, scheme)) {
      return rest.starts_with("//") && valid_authority(authority_of(rest.substr(2)));
    }
    if (scheme == "mailto") return valid_email(rest.substr(0, rest.find('?')));
    if (rest.starts_with("//") || one_of(kOpaqueSchemes, scheme)) return true;
  }
  return is_link_without_scheme(text);
}

}  // namespace tavilune::core
