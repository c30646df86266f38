/*
 * Salvages what it can from an object's text that does not parse as a whole. The scanner cuts the
 * text into keys and values by quotes, brackets and commas alone; each piece then goes to the JSON
 * parser by itself, after its lone surrogate escapes are replaced. A piece the parser refuses is
 * left out and the walk goes on, while a break in the object's own punctuation, or text that ends
 * early, discards the whole result.
 */
#include "app/Services/settings_record_fields.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tavilune::app {
namespace {

using Json = nlohmann::json;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Finds where values end without judging what is inside them, so the reader
// of each value alone decides whether it is sound.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool take(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // The text of the next value; none when the text ends inside it.
  std::optional<std::string_view> value() {
    skipSpace();
    const std::size_t start = at_;
    if (at_ >= text_.size()) return std::nullopt;
    const char first = text_[at_];
    if (first == '"') {
      if (!skipString()) return std::nullopt;
    } else if (first == '{' || first == '[') {
      if (!skipNested()) return std::nullopt;
    } else {
      while (at_ < text_.size() && !isSpace(text_[at_]) && text_[at_] != ',' &&
             text_[at_] != '}' && text_[at_] != ']') {
        ++at_;
      }
      // Nothing was consumed: a comma or closing bracket stands where a value should, as after the
      // comma in [1,].
      if (at_ == start) return std::nullopt;
    }
    return text_.substr(start, at_ - start);
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }
  // Starts on the opening quote and stops just past the closing one. A backslash takes the next
  // character with it, so an escaped quote does not end the text.
  bool skipString() {
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] == '\\') {
        ++at_;
      } else if (text_[at_] == '"') {
        ++at_;
        return true;
      }
    }
    return false;
  }
  // Braces and brackets share one depth and their kinds are not matched: [} counts as closed here
  // and is refused later by the parser. Texts are skipped whole, so a bracket inside quotes does
  // not change the depth.
  bool skipNested() {
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        if (!skipString()) return false;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++at_;
      if (depth == 0) return true;
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<unsigned> hexAt(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    value <<= 4;
    if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
    else return std::nullopt;
  }
  return value;
}

bool isHigh(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Each surrogate escape that is not half of a pair becomes U+FFFD's.
std::string withoutLoneSurrogates(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const auto unit = text[i + 1] == 'u' ? hexAt(text, i + 2) : std::nullopt;
    if (!unit || (!isHigh(*unit) && !isLow(*unit))) {
      out.append(text.substr(i, 2));  // any other escape, as it stands
      ++i;
      continue;
    }
    const bool escapeFollows = i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u';
    const auto next = escapeFollows ? hexAt(text, i + 8) : std::nullopt;
    const bool paired = isHigh(*unit) && next && isLow(*next);
    if (paired) {
      out.append(text.substr(i, 12));
      i += 11;
    } else {
      out += "\\ufffd";
      i += 5;
    }
  }
  return out;
}

Json readValue(std::string_view text) {
  return Json::parse(withoutLoneSurrogates(text), nullptr, /*allow_exceptions=*/false);
}

// A field's value; a list with an unreadable entry keeps the others (its
// entries are texts: a list inside it is read whole or not at all).
Json readField(std::string_view text) {
  // Only a list that fails as a whole is taken apart: ["a", 1e999, "b"] gives "a" and "b", since
  // 1e999 does not fit a double.
  Json value = readValue(text);
  if (!value.is_discarded() || text.empty() || text.front() != '[') return value;
  Json list = Json::array();
  Scanner scan(text.substr(1));
  if (scan.take(']')) return list;
  while (true) {
    const auto entry = scan.value();
    if (!entry) return Json(Json::value_t::discarded);
    Json read = readValue(*entry);
    if (!read.is_discarded()) list.push_back(std::move(read));
    if (scan.take(']')) return list;
    if (!scan.take(',')) return Json(Json::value_t::discarded);
  }
}

}  // namespace

Json readFieldByField(std::string_view text) {
  Json object = Json::object();
  Scanner scan(text);
  if (!scan.take('{')) return Json(Json::value_t::discarded);
  if (scan.take('}')) return object;
  while (true) {
    const auto key = scan.value();
    if (!key || !scan.take(':')) return Json(Json::value_t::discarded);
    const auto value = scan.value();
    if (!value) return Json(Json::value_t::discarded);
    const Json name = readValue(*key);
    Json read = readField(*value);
    // When a key comes twice the later readable value wins; an unreadable one leaves the earlier
    // in place.
    if (name.is_string() && !read.is_discarded()) object[name.get<std::string>()] = std::move(read);
    if (scan.take('}')) return object;
    if (!scan.take(',')) return Json(Json::value_t::discarded);
  }
}

}  // namespace tavilune::app
