// The one-line preview the application shows for a copy.
#include "core/engine/preview.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "core/engine/kind_names.h"
#include "core/item/representation.h"
#include "core/item/text_decoding.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {
namespace {

// With the ellipsis this gives the 81 characters a FlowEntry's preview may have.
constexpr std::size_t kPreviewCharacters = 80;
// Enough bytes for 80 characters of up to four bytes, with a few to spare.
constexpr std::size_t kPreviewBytesRead = 324;
constexpr std::string_view kEllipsis = "\u2026";

// False for a UTF-8 continuation byte, 10xxxxxx: é is C3 A9, where C3 starts the character and A9
// does not.
bool starts_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::string kind_in_parentheses(const ClipboardEntry& entry) {
  std::string text = "(";
  text += kind_name(static_cast<std::uint8_t>(entry.primary_kind()));
  text += ")";
  return text;
}

std::string_view without_trailing(std::string_view text, char c) {
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
  return text;
}

// A text without a slash comes back whole, and one that ends in a slash gives an empty name, so
// callers check for that. The result points into the caller's text and must not outlive it.
std::string_view last_component(std::string_view text) {
  const auto slash = text.rfind('/');
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

// A file reference names no file in its URL: the name is then taken from the
// path the copy carries as plain text.
std::optional<std::string> name_from_plain_text(const ClipboardEntry& entry,
                                                std::string_view url_text) {
  const Representation* plain = entry.find(kUtf8PlainText);
  if (!plain) return std::nullopt;
  const std::string path = lossy_utf8(plain->data());
  const std::string_view trimmed = without_trailing(without_trailing(path, '\n'), '\0');
  const std::string_view name = trim_white_space(last_component(trimmed));
  if (name.empty() || name == url_text) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> file_name(const ClipboardEntry& entry, const Representation& url) {
  const std::string decoded = lossy_utf8(url.data());
  const std::string_view url_text = without_trailing(decoded, '\0');
  const std::string_view last = last_component(url_text);
  // Either sign is enough: the .file/id= path, or a last component that begins with id=, which
  // would otherwise be shown as a name.
  const bool file_reference =
      url_text.find(".file/id=") != std::string_view::npos || last.starts_with("id=");
  if (!file_reference) {
    const std::string_view name = trim_white_space(last);
    if (!name.empty()) return std::string(name);
  }
  return name_from_plain_text(entry, url_text);
}

std::string files_preview(const ClipboardEntry& entry) {
  std::vector<std::string> names;
  for (const auto& rep : entry.representations) {
    if (rep.type_identifier != kFileUrl) continue;
    if (auto name = file_name(entry, rep)) names.push_back(std::move(*name));
  }
  if (names.empty()) return "(file)";
  std::string text = names.front();
  // Only references that gave a name are counted: three names show as the first followed by (+2).
  if (names.size() > 1) text += " (+" + std::to_string(names.size() - 1) + ")";
  return truncate_preview(text);
}

std::string text_preview(const Representation& plain) {
  const auto bytes = plain.data();
  // The cut may fall inside a character, which lossy_utf8 then replaces, but that is past what is
  // shown: the 321 or more bytes before it hold at least 81 characters. Reading just 320 would
  // show 80 four-byte characters with no sign that more follows.
  std::string text = lossy_utf8(bytes.first(std::min(bytes.size(), kPreviewBytesRead)));
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return truncate_preview(text);
}

}  // namespace

std::string truncate_preview(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!starts_character(text[i])) continue;
    // The 81st character triggers the cut, so exactly 80 come back whole. Here i is the first byte
    // of that character, so none is split.
    if (characters == kPreviewCharacters) {
      std::string cut(text.substr(0, i));
      cut += kEllipsis;
      return cut;
    }
    ++characters;
  }
  return std::string(text);
}

std::string preview_of(const ClipboardEntry& entry) {
  if (entry.known_preview) return *entry.known_preview;
  if (entry.representations.empty()) return kind_in_parentheses(entry);
  // Files come before plain text, since a file copy can carry its path as text too and would then
  // show the path.
  if (entry.has(kFileUrl)) return files_preview(entry);
  if (const Representation* plain = entry.find(kUtf8PlainText)) return text_preview(*plain);
  return kind_in_parentheses(entry);
}

}  // namespace tavilune::core
