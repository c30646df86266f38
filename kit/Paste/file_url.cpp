/*
 * Converts between paths and percent-encoded file addresses. Reading cuts white space, scheme and
 * host off the front of one view in turn, drops a query or fragment, and decodes the rest; a step
 * that fails ends with no path. Writing encodes byte by byte, so an absolute path turned into an
 * address reads back unchanged.
 */
#include "kit/Paste/file_url.h"

#include <cctype>

namespace tavilune::kit::FileURL {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Ignores case, so "FILE:" matches. The size check keeps text[i] in range for the five characters
// compared.
bool startsWithFileScheme(std::string_view text) {
  if (text.size() < 5) return false;
  const std::string_view scheme = "file:";
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> path(std::span<const std::uint8_t> bytes) {
  auto text = trimmed({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!startsWithFileScheme(text)) return std::nullopt;
  text.remove_prefix(5);
  if (!text.starts_with("//")) return std::nullopt;
  text.remove_prefix(2);
  // This slash ends the host and begins the path, so it stays in the text. An address without one
  // has no path.
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto host = text.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  text.remove_prefix(slash);
  // Done before decoding, so an encoded "%3F" or "%23" stays part of the file name.
  if (const auto query = text.find_first_of("?#"); query != std::string_view::npos) {
    text = text.substr(0, query);
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text; for a final "%2", i + 2 equals the size and the
    // address is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%20" gives 2 * 16 + 0 = 32, a space. Each escape yields one byte, so a multi-byte letter is
    // rebuilt from several.
    out += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step passes the percent sign.
    i += 2;
  }
  return out;
}

bool isFileReference(std::string_view path) { return path.find(".file/id=") != std::string_view::npos; }

std::string address(std::string_view path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  // Unsigned, so that bytes above 127 give a table index from 0 to 15: 0xC3 becomes "%C3".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string lastPathComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // For "/" the trimming above stops at one character, and the result is an empty string.
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tavilune::kit::FileURL
